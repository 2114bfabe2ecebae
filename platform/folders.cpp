/*
 * Decides where the program reads resources and writes data, from the executable's location, a
 * build-time relative data folder and the environment. DataRoot gathers the layout and environment
 * variables into DataRootInputs, and ChooseDataRoot applies the order of preference to them.
 * Writability is tested by creating a real probe file.
 */
#include "platform/folders.h"

#include "platform/script.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace varokin {
namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables are treated alike, so an empty VAROKIN_HOME falls through to the
    // other choices.
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

// Where an installed executable finds its data folder; the build sets it from the install
// directories so that any prefix works.
#ifndef VAROKIN_RELATIVE_DATA_DIR
#define VAROKIN_RELATIVE_DATA_DIR "../share/varokin"
#endif

bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "res", ec);
}

} // namespace

ProgramLayout FindProgramLayout(const std::filesystem::path& executableFolder,
                                const std::filesystem::path& relativeDataDir) {
    ProgramLayout layout{executableFolder, executableFolder, false};
    // A res/ folder beside the executable wins, so a build or portable copy never looks further.
    if (HoldsResources(executableFolder) || relativeDataDir.empty())
        return layout;
    // For example, /usr/bin with ../share/varokin normalises to /usr/share/varokin.
    const auto shared = (executableFolder / relativeDataDir).lexically_normal();
    if (HoldsResources(shared)) {
        layout.resourceFolder = shared;
        layout.installed = true;
    }
    return layout;
}

ProgramLayout CurrentProgramLayout() {
    return FindProgramLayout(ExecutableFolder(), VAROKIN_RELATIVE_DATA_DIR);
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    // The /proc link names the running executable. When it cannot be read, the current working
    // folder is returned instead, or an empty path if that also fails.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path ProgramFolder() {
    return CurrentProgramLayout().resourceFolder;
}

std::filesystem::path ChooseDataRoot(const DataRootInputs& inputs) {
    if (inputs.varokinHome)
        return std::filesystem::path(*inputs.varokinHome);
    if (!inputs.programFolder.empty() && inputs.programFolderWritable)
        return inputs.programFolder;
    if (inputs.xdgDataHome)
        return std::filesystem::path(*inputs.xdgDataHome) / "varokin";
    // With no HOME the result is relative: ./.local/share/varokin.
    return std::filesystem::path(inputs.home.value_or(".")) / ".local" / "share" / "varokin";
}

std::filesystem::path DataRoot() {
    DataRootInputs inputs;
    inputs.varokinHome = Env("VAROKIN_HOME");
    // With VAROKIN_HOME set, the layout is not looked up and no probe file is written.
    if (!inputs.varokinHome) {
        const ProgramLayout layout = CurrentProgramLayout();
        inputs.programFolder = layout.resourceFolder;
        inputs.programFolderWritable = !layout.installed && IsFolderWritable(layout.resourceFolder);
        inputs.xdgDataHome = Env("XDG_DATA_HOME");
        inputs.home = Env("HOME");
    }
    return ChooseDataRoot(inputs);
}

std::string DataRootProblem(const std::filesystem::path& dataRoot, UiScript script) {
    // Folders are made on the first save; until then the nearest existing one must take them.
    std::error_code ec;
    std::filesystem::path existing = dataRoot;
    // Climbs to the nearest existing folder: for a missing /home/u/.local/share/varokin it tests
    // /home/u/.local/share, then upward. The root has no relative path and stops the walk.
    while (!existing.empty() && !std::filesystem::exists(existing, ec) &&
           existing.has_relative_path())
        existing = existing.parent_path();
    if (std::filesystem::is_directory(existing, ec) && IsFolderWritable(existing))
        return {};
    // Only the words follow the script: the folder's name is shown as it is on disk.
    return ToUiScript("无法写入数据文件夹: ", script) + dataRoot.string() +
           ToUiScript("\n单价、用户信息和名片将无法保存。请检查该文件夹的权限，"
                      "或用环境变量VAROKIN_HOME指定一个可写的文件夹。",
                      script);
}

bool IsFolderWritable(const std::filesystem::path& folder) {
    // access(W_OK) says yes to root for any folder; only a real file creation tells the truth
    // on read-only mounts, so try one.
    if (::access(folder.c_str(), W_OK) != 0)
        return false;
    const auto probe = folder / ".varokin-write-probe";
    // O_EXCL never opens an existing file, so a probe of that name is left untouched; EEXIST still
    // counts as writable.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // checking afterwards.
    return std::filesystem::is_directory(folder, ec);
}

std::string SafeFileStem(std::string_view name, std::string_view fallback) {
    std::string out;
    for (char c : name) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        // Leading dots are skipped only until something is kept, so "..My Card!" gives "MyCard"
        // while "a.b" keeps its dot. Non-ASCII bytes are dropped.
        if (!safe || (out.empty() && c == '.'))
            continue;
        // Past 64 characters the rest of the name is read but discarded.
        if (out.size() < 64)
            out += c;
    }
    if (out.empty())
        return std::string(fallback);
    return out;
}

} // namespace varokin
