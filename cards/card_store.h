// The card store: the one file that keeps the book between runs. It holds card XML 2.0 and
// lives under the data root; each interface script has its own store.
#pragma once

#include "cards/card_book.h"
#include "cards/card_status.h"

#include <filesystem>
#include <string_view>

namespace varokin::cards {

// "usertj.nc" for simplified script, "usertf.nc" for traditional.
std::string_view StoreFileName(UiScript script);
// root / StoreFileName(script).
std::filesystem::path StorePathIn(const std::filesystem::path& root, UiScript script);
// varokin::DataRoot() / StoreFileName(script).
std::filesystem::path StorePath(UiScript script);

// Reads the store into book (merging as the card reader does) when a file exists at path; a
// missing store is Ok and leaves the book as it is. Otherwise the card reader's status: a store
// cut short is Damaged and must not be replaced by the smaller book read from it.
CardFileStatus LoadCardStore(CardBook& book, const std::filesystem::path& path);

// Writes the whole book to path atomically, line breaks in values as character references so
// that every text comes back as typed; a failure (CannotWrite) keeps the previous store.
CardFileStatus SaveCardStore(const CardBook& book, const std::filesystem::path& path);

} // namespace varokin::cards
