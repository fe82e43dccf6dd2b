#pragma once
// A data server's month on loopback: files served by path (any other path is
// a 404), every request noted with how many are served at once, and the
// faults a test may ask for: a delay, a stall, a redirect.

#include "loopbackserver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Where the server keeps its month lists, station files and records.
inline const QString DataFolder = QStringLiteral("/topic/zokk_up/");

struct MonthServer {
    LoopbackServer http;
    std::map<std::string, std::string> files;     // by request path
    std::map<std::string, std::string> redirects; // request path to the address it is sent on to
    std::function<bool(const std::string &)> stalls; // paths answered only when the server stops
    std::mutex lock;
    std::vector<std::string> requested;
    int running = 0;
    int mostRunning = 0;
    int mostConnections = 0;
    std::chrono::milliseconds delay{0};
    std::string type = "text/plain"; // another type than text goes uncompressed

    // A handler still waiting reads the members below: the server stops first.
    ~MonthServer() { http.stop(); }

    void start()
    {
        http.server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> hold(lock);
                requested.push_back(req.path);
                mostRunning = std::max(mostRunning, ++running);
                mostConnections = std::max(mostConnections, http.connectionsFromClients());
            }
            http.sleepUnlessStopping(stalls && stalls(req.path) ? std::chrono::milliseconds(60000) : delay);
            const auto file = files.find(req.path);
            if (const auto to = redirects.find(req.path); to != redirects.end())
                res.set_redirect(to->second);
            else if (file == files.end())
                res.status = 404;
            else
                res.set_content(file->second, type);
            std::lock_guard<std::mutex> hold(lock);
            --running;
        });
        http.start();
    }

    // Under the data folder, as the program asks for it.
    void put(const QString &path, const QByteArray &content)
    {
        files[(DataFolder + path).toStdString()] = content.toStdString();
    }

    // A station reply with the version record and these paths.
    void list(const QString &file, const QStringList &paths, const QString &version = QStringLiteral("2.34"))
    {
        QString text = QStringLiteral("ZOK\r\n<!->>>>\r\n<!-") + version + QStringLiteral("->\r\n");
        for (const QString &p : paths)
            text += QStringLiteral("<!-") + p + QStringLiteral("->\r\n");
        put(file, text.toUtf8());
    }

    bool wasRequested(const QString &path)
    {
        const std::string wanted = (DataFolder + path).toStdString();
        std::lock_guard<std::mutex> hold(lock);
        return std::find(requested.begin(), requested.end(), wanted) != requested.end();
    }
};
