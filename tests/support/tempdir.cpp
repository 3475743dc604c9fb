/*
 * mkdtemp makes a uniquely named folder at construction, and the destructor deletes its whole
 * tree.
 */
#include "support/tempdir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace dravelin::testing {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dravelin-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A removal error lands in ec, because a destructor must not throw.
    std::filesystem::remove_all(path_, ec);
}

} // namespace dravelin::testing
