// The starting world: clubs, squads and the fixture template, generated
// deterministically from the text sources in world/.
#pragma once

#include "records/records.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace worldgen {

namespace fs = std::filesystem;

// A source line that cannot be used; the message names the file and line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClubSource {
    std::string file;
    int line = 0;
    std::string name, shortName, opponentCaption, stadiumName, stadiumPicture; // UTF-8
    int capacity = 0, maxCapacity = 0, seats = 0, ticketPrice = 0, euroTicketPrice = 0;
    std::string country, formation;
    long long money = 0;
    int level = 0;
    unsigned colour1 = 0, colour2 = 0;
    std::string crestPattern;
    int crest = 0;
};

struct NamePool {
    std::vector<std::string> first, last; // code page 1250
};

struct WorldSources {
    std::array<std::vector<ClubSource>, 6> leagues;
    std::map<std::string, std::string> poolOfCountry;
    std::map<std::string, NamePool> pools;
};

WorldSources readSources(const fs::path& dir);

struct GeneratedLeague {
    std::vector<dravelin::TClub> clubs;
    std::vector<dravelin::TPlayer> players; // 40 per club
};

std::array<GeneratedLeague, 6> generateLeagues(const WorldSources& src, std::uint64_t seed);

// 30 rounds of a double round robin of 16 clubs by the circle method.
std::array<dravelin::TFixture, 30> makeFixtureTemplate();

void writeWorldFiles(const std::array<GeneratedLeague, 6>& leagues, const fs::path& dataDir);

} // namespace worldgen
