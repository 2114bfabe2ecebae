// CSV exchange for spreadsheet programs. The header row holds the card list's column captions
// ("姓名", "性别", "单位", ... "其它"); reading also accepts them in traditional script and the
// card XML tag names ("Name", "Sex", ...), in any order, and ignores unknown columns.
#pragma once

#include "cards/card_exchange.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin::cards {

// The columns of the card list in list order: 姓名 性别 单位 部门 职位 手机 电话 传真 Email 地址
// 邮编 网址 QQ MSN 籍贯 生日 家庭电话 其它.
const std::vector<CardField>& CardListColumns();

// The records of a CSV text (RFC 4180: "," separated, double quotes, "" inside quotes, line
// breaks inside quoted cells; CR LF, LF or CR between records). A header row without any ","
// but with tabs makes the text tab separated.
std::vector<std::vector<std::string>> ParseCsvRecords(std::string_view text);

// The cards of a CSV text (decoded to UTF-8; a leading byte-order mark is skipped): the first
// non-empty record is the header; nullopt when none of its cells names a card field. Blank rows are
// skipped; "性别" is female for "女", "F", "female" (any case), male otherwise; a card without a
// name takes its company as its name (NameAfterCompany).
std::optional<std::vector<CardRecord>> ParseCardCsv(std::string_view text);

// UTF-8 with byte-order mark, CRLF, header captions mapped to script, one row per card; cells
// holding ",", '"', a line break or outer blanks are quoted.
std::string ComposeCardCsv(const std::vector<const CardRecord*>& cards, UiScript script);

// Reads a CSV file (UTF-8 with or without byte-order mark, else GB18030/GBK) into the group
// named groupName (see ImportCards). CannotOpen when unreadable, NotRecognised without a known
// header row or without any card row, Damaged (the cards read are kept) when the file ends
// inside a quoted cell.
ImportOutcome ImportCsvFile(CardBook& book, const std::filesystem::path& path,
                            std::string_view groupName);

// Writes every card of the book as CSV, atomically; Ok or CannotWrite.
CardFileStatus ExportCsvFile(const CardBook& book, const std::filesystem::path& path);

} // namespace varokin::cards
