// The one error type of the file layer: every failed, short or refused read or
// write throws it, and every user action catches it and reports its message.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace dravelin {

class IoError : public std::runtime_error {
public:
    IoError(const std::filesystem::path& path, const std::string& reason)
        : std::runtime_error("Chyba souboru " + path.string() + ": " + reason), path_(path) {}
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace dravelin
