// Where the program reads its resources and writes its data.
#pragma once

#include "platform/script.h"

#include <filesystem>
#include <optional>
#include <string>

namespace varokin {

// Where the running program sits and where its read-only files (res/, help/) are.
struct ProgramLayout {
    std::filesystem::path executableFolder;
    std::filesystem::path resourceFolder; // holds res/ and help/
    // Resources found below the install prefix: the folder belongs to the system, so it is
    // never a data root, even for a user (root) who could write there.
    bool installed = false;
};

// The layout of a program whose executable lies in executableFolder: a build folder or
// portable copy keeps res/ beside the executable; an installed copy keeps it in
// relativeDataDir (e.g. "../share/varokin") from there. Neither found: the executable's folder.
ProgramLayout FindProgramLayout(const std::filesystem::path& executableFolder,
                                const std::filesystem::path& relativeDataDir);
// The layout of this process, with the data folder the build was configured for.
ProgramLayout CurrentProgramLayout();
// The folder of the running executable.
std::filesystem::path ExecutableFolder();
// The folder res/ and help/ are read from: CurrentProgramLayout().resourceFolder.
std::filesystem::path ProgramFolder();

// What decides the data root; filled from the environment by DataRoot().
struct DataRootInputs {
    std::optional<std::string> varokinHome; // $VAROKIN_HOME
    std::filesystem::path programFolder;
    bool programFolderWritable = false;
    std::optional<std::string> xdgDataHome; // $XDG_DATA_HOME
    std::optional<std::string> home;        // $HOME
};

// $VAROKIN_HOME when set and not empty, else the program folder when writable (DataRoot()
// never offers an installed program's folder), else $XDG_DATA_HOME/varokin, else
// ~/.local/share/varokin.
std::filesystem::path ChooseDataRoot(const DataRootInputs& inputs);
// The data root for this process (userpar/, userinfo/, the card store, backups).
std::filesystem::path DataRoot();

// Empty when the data root takes files (it, or the nearest existing folder above it that the
// first save will create it in, is writable); otherwise the operator's message naming the
// folder, in script. Creates nothing.
std::string DataRootProblem(const std::filesystem::path& dataRoot,
                            UiScript script = UiScript::Simplified);

// True when a file can be created in folder.
bool IsFolderWritable(const std::filesystem::path& folder);
// Creates folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

// A file name made safe: characters outside [A-Za-z0-9._-] dropped, leading dots dropped,
// at most 64 characters; fallback when nothing is left.
std::string SafeFileStem(std::string_view name, std::string_view fallback);

} // namespace varokin
