#pragma once
// zok-report's commands, one entry each: its name, what it reads, the
// options it takes, its lines in the usage text and how it is run.

#include "arguments.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

// What a command's lone argument names.
enum class Operand { Record, Month, RecordOrMonth };

// The command after its arguments are checked (reportcommand.h).
using Runner = int (*)(const Command &c, const QStringList &arguments, const QString &serverEnvironment,
                       QIODevice &out, QIODevice &err);

struct CommandEntry {
    Command::Kind kind;
    const char *name;
    Operand operand;
    std::vector<const char *> options; // by their first names
    const char *synopsis;              // its usage line after "zok-report "; null: COMMAND RECORD says it
    const char *usage;                 // its lines under "Commands:"
    Runner run;
    bool gui = false;    // it draws charts, which need fonts, hence a GUI application
    bool plugin = false; // it exits as a monitoring plugin, bad usage included

    bool takes(const char *option) const;
};

// In the order the usage text and the messages name them.
const std::vector<CommandEntry> &Commands();

// Null when no command has the name.
const CommandEntry *CommandNamed(const QString &name);
// Of a kind the table has: not help or version.
const CommandEntry &CommandOf(Command::Kind kind);

} // namespace cli
