// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace varokin::cards::testing {

class TempDir {
public:
    // Two draws from std::random_device are appended to a fixed prefix, so tests running at the
    // same time are unlikely to share a folder. create_directories throws if the folder cannot be
    // made.
    TempDir() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("varokin-cards-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor, so a
        // failed cleanup is ignored.
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted because two owners would each remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace varokin::cards::testing
