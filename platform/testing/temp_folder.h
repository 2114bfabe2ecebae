// A fresh folder per test, removed afterwards (shared by the tests of every module).
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace varokin::testing_support {

// Made on construction and removed, with everything in it, on destruction. It cannot be copied, so
// only one object ever deletes the folder.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // Two random draws are joined into the name, so parallel tests rarely clash.
        m_path = std::filesystem::temp_directory_path() /
                 ("varokin-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form keeps the destructor from throwing.
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace varokin::testing_support
