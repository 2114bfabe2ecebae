// Where the program reads its resources and writes its data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varokin {

// The folder of the running executable (res/ is read from there).
std::filesystem::path ProgramFolder();

// What decides the data root; filled from the environment by DataRoot().
struct DataRootInputs {
    std::optional<std::string> varokinHome; // $VAROKIN_HOME
    std::filesystem::path programFolder;
    bool programFolderWritable = false;
    std::optional<std::string> xdgDataHome; // $XDG_DATA_HOME
    std::optional<std::string> home;        // $HOME
};

// $VAROKIN_HOME when set and not empty, else the program folder when writable, else
// $XDG_DATA_HOME/varokin, else ~/.local/share/varokin.
std::filesystem::path ChooseDataRoot(const DataRootInputs& inputs);
// The data root for this process (userpar/, userinfo/, the card store, backups).
std::filesystem::path DataRoot();

// True when a file can be created in folder.
bool IsFolderWritable(const std::filesystem::path& folder);
// Creates folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

// A file name made safe: characters outside [A-Za-z0-9._-] dropped, leading dots dropped,
// at most 64 characters; fallback when nothing is left.
std::string SafeFileStem(std::string_view name, std::string_view fallback);

} // namespace varokin
