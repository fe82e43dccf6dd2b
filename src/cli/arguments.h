#pragma once
// zok-report's command line: the command, its record and options, checked,
// and the usage text.

#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

struct Command {
    enum class Kind { Help, Stats, Csv, Render };
    Kind kind = Kind::Help;
    QString record;
    bool json = false;
    QString out; // empty: standard output (csv only)
    enum class Format { None, Png, Bmp, Pdf };
    Format format = Format::None; // of out, by its suffix
    enum class Chart { None, Overview, Field, Modulation };
    Chart chart = Chart::None;
    int day = 0;
    int scale = 1;
    int month = 0; // --month; 0: not given
};

struct Parsed {
    std::optional<Command> command;
    QString error; // one line when the arguments are refused
};

// arguments[0] is the program. --server is left to diruz::ChooseServer.
Parsed ParseArguments(const QStringList &arguments);

QString Usage();

} // namespace cli
