/*
 * Places each script's store file under a root, and loads or saves the whole book through the card
 * XML reader and writer. A store not yet written loads as Ok.
 */
#include "cards/card_store.h"

#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "platform/folders.h"

#include <system_error>

namespace varokin::cards {

std::string_view StoreFileName(UiScript script) {
    return script == UiScript::Traditional ? "usertf.nc" : "usertj.nc";
}

std::filesystem::path StorePathIn(const std::filesystem::path& root, UiScript script) {
    return root / std::string(StoreFileName(script));
}

std::filesystem::path StorePath(UiScript script) {
    return StorePathIn(DataRoot(), script);
}

CardFileStatus LoadCardStore(CardBook& book, const std::filesystem::path& path) {
    std::error_code ec;
    // This is the non-throwing form of exists: when the check itself fails it gives false, so an
    // unreadable path also counts as a missing store.
    if (!std::filesystem::exists(path, ec))
        return CardFileStatus::Ok;
    return ReadCardFile(book, path);
}

CardFileStatus SaveCardStore(const CardBook& book, const std::filesystem::path& path) {
    return WriteCardFile(book, path, CardXmlUse::Store);
}

} // namespace varokin::cards
