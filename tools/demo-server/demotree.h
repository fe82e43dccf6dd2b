#pragma once
// The demo data server's file tree: picture list and pictures, month lists,
// station files and ".GRF" records for the current month and the one before.

#include "record/sampletime.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <string>

namespace demo {

struct TreeOptions {
    unsigned seed = 1;
    std::string version = "2.34";
    // The current month is filled up to here, by the stations' clock.
    QDateTime now = record::StationTime(QDateTime::currentDateTime());
    int stations = 0; // station sites of a generated network; 0: the demo's twelve records
};

// Path on the server (decoded, starting with "/") to file content.
using Tree = std::map<std::string, std::string>;

Tree BuildTree(const TreeOptions &options);

// One ".GRF" record: a title line, three header lines (the site's short name,
// then the programme: station, site and frequency), then the month's data
// lines up to `lastSample` with a few gaps.
std::string BuildRecord(const std::string &station, const std::string &site, const std::string &frequency,
                        int year, int month, int lastSample, unsigned seed);

// Wraps records in the reply envelope.
std::string Wrap(const std::string &preamble, const std::initializer_list<std::string> &records);

} // namespace demo
