#include "demoserver.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace demo {

namespace {
const char *const NotFoundPage =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\r\n<html><head>\r\n<title>404 Not Found</title>\r\n"
    "</head><body>\r\n<h1>Not Found</h1>\r\n<p>The requested URL was not found on this server.</p>\r\n"
    "</body></html>\r\n";

std::string contentType(const std::string &path)
{
    auto endsWith = [&](const char *suffix) {
        const std::string s(suffix);
        return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".jpg"))
        return "image/jpeg";
    if (endsWith(".png"))
        return "image/png";
    if (endsWith(".bmp"))
        return "image/bmp";
    if (endsWith(".gif"))
        return "image/gif";
    // Not text/*: the server library would compress it for every client that
    // accepts it, which costs more than it saves on loopback.
    return "application/octet-stream";
}
} // namespace

DemoServer::DemoServer(Tree tree) : m_tree(std::move(tree)), m_server(std::make_unique<httplib::Server>())
{
    setUp();
}

DemoServer::DemoServer(const std::string &rootFolder)
    : m_root(rootFolder), m_server(std::make_unique<httplib::Server>())
{
    setUp();
}

DemoServer::~DemoServer()
{
    stop();
}

void DemoServer::setUp()
{
    // Without it every keep-alive request waits tens of milliseconds on loopback.
    m_server->set_tcp_nodelay(true);
    // One connection serves a whole month request and more.
    m_server->set_keep_alive_max_count(1000);
    if (!m_root.empty()) {
        m_server->set_mount_point("/", m_root);
    } else {
        m_server->Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            const auto it = m_tree.find(req.path);
            if (it == m_tree.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, contentType(req.path).c_str());
        });
    }
    m_server->set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.status == 404)
            res.set_content(NotFoundPage, "text/html; charset=iso-8859-1");
    });
}

int DemoServer::start(int port)
{
    // Only SO_REUSEADDR: the library's default SO_REUSEPORT would let a second
    // server share a port already in use instead of refusing it.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void *>(&yes), sizeof yes);
    });
    int bound = port;
    if (port == 0)
        bound = m_server->bind_to_any_port("127.0.0.1");
    else if (!m_server->bind_to_port("127.0.0.1", port))
        bound = -1;
    if (bound <= 0)
        return -1;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void DemoServer::stop()
{
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

bool WriteTree(const Tree &tree, const std::string &folder)
{
    namespace fs = std::filesystem;
    for (const auto &[path, content] : tree) {
        const fs::path file = fs::path(folder) / path.substr(1);
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary);
        out.write(content.data(), std::streamsize(content.size()));
        if (!out)
            return false;
    }
    return true;
}

} // namespace demo
