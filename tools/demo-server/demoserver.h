#pragma once
// Serves a file tree (or a folder) over HTTP on loopback, in a thread of its own.

#include "demotree.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace demo {

class DemoServer {
public:
    // Serves the tree in memory.
    explicit DemoServer(Tree tree);
    // Serves a folder as it is.
    explicit DemoServer(const std::string &rootFolder);
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    // Binds 127.0.0.1:port (0: any free port) and starts serving. Returns the
    // port, or -1 when it cannot bind.
    int start(int port);
    void stop();

private:
    void setUp();

    Tree m_tree;
    std::string m_root;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

// Writes the tree below a folder. False when a file cannot be written.
bool WriteTree(const Tree &tree, const std::string &folder);

} // namespace demo
