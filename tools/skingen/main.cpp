// varokin-skingen <res folder>: draws every skin bitmap of the program into the folder.
#include "platform/qt/fonts.h"
#include "skins.h"

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>

// Returns 2 when the folder argument is missing or extra, and 1 when the folder cannot be created;
// a failed write inside any Draw function also ends the process through Save.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varokin-skingen <res folder>\n");
        return 2;
    }
    // A QGuiApplication has to exist before fonts are built or text is painted into images, so it
    // is created ahead of the font setup and every Draw call.
    QGuiApplication app(argc, argv);
    varokin::InstallFontSubstitutions();

    const std::filesystem::path res = argv[1];
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(res, error);
    if (error) {
        std::fprintf(stderr, "varokin-skingen: cannot create %s: %s\n", res.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    skin::DrawCalculatorBack(res);
    skin::DrawButtonFaces(res);
    skin::DrawProgramIcon(res);
    skin::DrawCardManager(res);
    skin::DrawTipPicture(res);
    return 0;
}
