#pragma once
// The program's QApplication. A window title that is empty is filled by Qt
// with the program's name (on X11 in _NET_WM_NAME, the property title bars
// show), and the report window's title must stay empty. Qt names the program
// after the first argument once, while it starts, and never again: so it
// starts with that argument empty and gets it back afterwards, when only the
// window class still reads it.
// Every window carries the program's icon: the desktop theme's "campovista"
// (the one the package installs), else the one built into the program.

#include <QApplication>
#include <vector>

namespace app {

namespace detail {
// The arguments Qt works on; they must outlive it.
struct QtArguments {
    QtArguments(int argc, char **argv);
    char *programPath;
    int argc;
    std::vector<char *> argv;
};
} // namespace detail

class ProgramApplication : private detail::QtArguments, public QApplication {
public:
    ProgramApplication(int argc, char **argv);
};

} // namespace app
