// zok-demo-server: the local demo data server.
//   --port N        listen on 127.0.0.1:N (default 8470)
//   --seed N        values of the generated records (default 1)
//   --data-version TEXT  version announced in the station replies (default
//                   2.34; also --version TEXT, as it was first spelled)
//   --stations N    a network of N station sites over the 30 station files
//                   instead of the demo's twelve records (N from 1 to 10000)
//   --root DIR      serve a folder as it is instead of generated data
//   --write DIR     write the generated tree below DIR and exit
//   --help, --version (alone)  the usage or the program's version

#include "demoserver.h"

#include <QCoreApplication>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {
volatile std::sig_atomic_t g_stop = 0;

const char *const Usage = "usage: zok-demo-server [--port N] [--seed N] [--data-version TEXT] [--stations N]\n"
                          "                       [--root DIR | --write DIR]\n"
                          "       zok-demo-server --help | --version\n";

int usage()
{
    std::cerr << Usage;
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // image plugins for the pictures
    int port = 8470;
    demo::TreeOptions options;
    std::string root;
    std::string writeTo;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        }
        // Without a value after it, --version asks for the program's own.
        if ((arg == "--version" || arg == "-V") && (i + 1 >= argc || argv[i + 1][0] == '-')) {
            std::cout << "zok-demo-server " ZOK_VERSION "\n";
            return 0;
        }
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--port")
            port = std::atoi(value.c_str());
        else if (arg == "--seed")
            options.seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--stations") {
            options.stations = std::atoi(value.c_str());
            if (options.stations < 1 || options.stations > 10000)
                return usage();
        } else if (arg == "--data-version" || arg == "--version")
            options.version = value;
        else if (arg == "--root")
            root = value;
        else if (arg == "--write")
            writeTo = value;
        else
            return usage();
    }

    if (!writeTo.empty()) {
        if (!demo::WriteTree(demo::BuildTree(options), writeTo)) {
            std::cerr << "cannot write below " << writeTo << "\n";
            return 1;
        }
        return 0;
    }

    demo::DemoServer server = root.empty() ? demo::DemoServer(demo::BuildTree(options)) : demo::DemoServer(root);
    if (server.start(port) < 0) {
        std::cerr << "zok-demo-server: port " << port << " on 127.0.0.1 is already in use or not allowed\n";
        return 1;
    }
    std::cout << "zok-demo-server listening on http://127.0.0.1:" << port << std::endl;
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    while (!g_stop)
        pause();
    server.stop();
    return 0;
}
