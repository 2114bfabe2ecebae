/*
 * Builds large card files in every sample format for memory and speed checks. SampleCard derives
 * each field from a card index alone, so the same index always gives the same card. The XML
 * formats lay cards out in ten chunks, with group wrappers in version 2, then encode the text. If
 * the encoded result is still too small, the text is regenerated from a larger UTF-8 target. CSV
 * and vCard are built from batches of 1000 cards through the program's own ComposeCardCsv and
 * ComposeVCards. MakeSampleCardFile picks the builder by format, and SampleFormatName names each
 * format.
 */
#include "cards/testing/sample_card_files.h"

#include "cards/card_csv.h"
#include "cards/card_record.h"
#include "cards/vcard.h"
#include "platform/codepage.h"

#include <array>
#include <vector>

namespace varokin::cards::testing {
namespace {

// The index wraps around the array, so any index is valid. For example, i = 10 in an 8-word array
// picks word 2.
template <std::size_t N> const char* Pick(const std::array<const char*, N>& words, std::size_t i) {
    return words[i % N];
}

constexpr std::array<const char*, 8> kSurnames = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄"};
constexpr std::array<const char*, 6> kGivenNames = {"伟", "秀英", "建国", "丽", "志强", "海燕"};
constexpr std::array<const char*, 5> kCompanies = {"北京华彩印刷有限公司", "上海东方包装厂",
                                                   "广州新世纪广告公司", "天津宏达商贸有限公司",
                                                   "杭州西湖文化传媒"};
constexpr std::array<const char*, 4> kDepts = {"销售部", "市场部", "行政部", "财务部"};
constexpr std::array<const char*, 4> kJobs = {"经理", "业务员", "总监", "主管"};
constexpr std::array<const char*, 4> kStreets = {"北京市朝阳区建国路", "上海市浦东新区世纪大道",
                                                 "广州市天河区体育西路", "杭州市西湖区文三路"};
constexpr std::array<const char*, 4> kNatives = {"河北", "山东", "浙江", "广东"};
constexpr std::array<const char*, 4> kNotes = {"老客户", "每月结账", "喜欢铜版纸，常印画册",
                                               "介绍人：王经理"};

// Returns exactly width digits. Short numbers are padded with zeros in front and long ones keep
// only their last digits: Digits(42, 4) is "0042" and Digits(1234567, 4) is "4567".
std::string Digits(std::size_t i, std::size_t width) {
    std::string n = std::to_string(i);
    return n.size() >= width ? n.substr(n.size() - width) : std::string(width - n.size(), '0') + n;
}

// Dividing the index before Pick makes each field change at its own rate. The surname changes
// every card, the company every 3 cards and the department every 5, so neighbouring cards share
// some fields. Fax is empty when i % 3 == 0. MSN is set only when i % 4 == 0, and Net and Famtel
// only for even i. Mobile is 13 plus nine digits, so for i = 2 it is 13000015838.
CardRecord SampleCard(std::size_t i) {
    CardRecord c;
    c.Company = Pick(kCompanies, i / 3);
    c.Dept = Pick(kDepts, i / 5);
    c.Name = std::string(Pick(kSurnames, i)) + Pick(kGivenNames, i / 8);
    c.Job = Pick(kJobs, i / 7);
    c.Adress = std::string(Pick(kStreets, i / 11)) + std::to_string(i % 300 + 1) + "号";
    c.Sex = static_cast<std::int32_t>(i % 2);
    c.Post = Digits(100000 + i * 37, 6);
    c.Tel = "010-" + Digits(60000000 + i * 7, 8);
    c.Fax = i % 3 == 0 ? "" : "010-" + Digits(60000000 + i * 11, 8);
    c.Email = "user" + std::to_string(i) + "@example.com";
    c.Mobile = "13" + Digits(i * 7919, 9);
    c.QQ = std::to_string(100000 + i * 13);
    c.MSN = i % 4 == 0 ? "user" + std::to_string(i) + "@hotmail.com" : "";
    c.Net = i % 2 == 0 ? "www.example" + std::to_string(i % 97) + ".com" : "";
    c.Birthday = std::to_string(1950 + i % 50) + "年" + std::to_string(i % 12 + 1) + "月" +
                 std::to_string(i % 28 + 1) + "日";
    c.Native = Pick(kNatives, i / 13);
    c.Famtel = i % 2 == 0 ? "010-" + Digits(80000000 + i * 3, 8) : "";
    c.Describe = Pick(kNotes, i / 17);
    return c;
}

// Every field in kAllCardFields is written as an element named by FieldTag. A field that TextField
// does not return as text is written from Sex: as SexWord in version 1, or as 0 or 1 in version 2.
void AppendXmlCard(std::string& out, const CardRecord& card, bool version1) {
    out += version1 ? "<Card>" : "<CardInfo>";
    for (CardField field : kAllCardFields) {
        const std::string_view tag = FieldTag(field);
        out.append("<").append(tag).append(">");
        if (const std::string* text = TextField(card, field))
            out += *text;
        else if (version1)
            out += SexWord(card.Sex);
        else
            out += card.Sex == 0 ? "0" : "1";
        out.append("</").append(tag).append(">");
    }
    out += version1 ? "</Card>\r\n" : "</CardInfo>\r\n";
}

// The UTF-8 text of a card XML file of at least minUtf8Bytes.
std::string XmlText(bool version1, std::size_t minUtf8Bytes) {
    // Version 1 writes no group elements, but its cards are still added in ten chunks of the same
    // size.
    constexpr int kGroups = 10;
    std::string text = version1
                           ? "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\r\n<CardGroups>\r\n"
                           : "<?xml version=\"2.0\" encoding=\"gb2312\" ?>\r\n<CardGroups>\r\n";
    text.reserve(minUtf8Bytes + (std::size_t{1} << 16));
    // Each chunk targets minUtf8Bytes / 10 + 1 bytes, so the ten together pass the minimum. For
    // 1,000,000 bytes each chunk gets 100,001. A chunk adds whole cards until it reaches its
    // target, so it may overshoot by part of one card.
    const std::size_t perGroup = minUtf8Bytes / kGroups + 1;
    std::size_t card = 0;
    for (int g = 0; g < kGroups; ++g) {
        if (!version1) {
            text += "<CardGroup>\r\n<GroupName>";
            // Group 0 carries the default group name and groups 1 to 9 are named 客户1 to 客户9.
            text += g == 0 ? "我的名片" : "客户" + std::to_string(g);
            text += "</GroupName>\r\n<GroupMember>\r\n";
        }
        const std::size_t until = text.size() + perGroup;
        while (text.size() < until)
            AppendXmlCard(text, SampleCard(card++), version1);
        if (!version1)
            text += "</GroupMember>\r\n</CardGroup>\r\n";
    }
    return text + "</CardGroups>";
}

// The encoded file grows until it is large enough: GB18030 and UTF-16 take other sizes than
// the UTF-8 text.
template <typename Encode> std::string XmlFile(bool version1, std::size_t minBytes, Encode encode) {
    // When the encoded file is too small, the UTF-8 target grows by the shortfall ratio, plus 2%
    // and 1024 bytes, and the whole text is rebuilt. For example, asking for 1,000,000 bytes and
    // getting 800,000 sets the next target to 1,000,000 × 1.02 × 1.25 + 1024 = 1,276,024.
    std::size_t utf8Bytes = minBytes;
    for (;;) {
        std::string bytes = encode(XmlText(version1, utf8Bytes));
        if (bytes.size() >= minBytes)
            return bytes;
        utf8Bytes = static_cast<std::size_t>(static_cast<double>(utf8Bytes) * 1.02 *
                                             static_cast<double>(minBytes) /
                                             static_cast<double>(bytes.size())) +
                    1024;
    }
}

// Writes the FF FE mark, then each UTF-16 unit with its low byte first (little-endian).
std::string Utf16File(std::string_view utf8) {
    const std::u16string units = codepage::Utf8ToUtf16(utf8);
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + units.size() * 2);
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// Whole batches of cards composed by the given writer until the text reaches minBytes.
template <typename Compose> std::string Batches(std::size_t minBytes, Compose compose) {
    // next keeps counting across batches, so every card in the file is distinct. The pointers are
    // valid only during the compose call, because cards is rebuilt on each pass. The result may
    // pass minBytes by up to one batch.
    constexpr std::size_t kBatch = 1000;
    std::string text;
    text.reserve(minBytes + (std::size_t{1} << 20));
    std::size_t next = 0;
    while (text.size() < minBytes) {
        std::vector<CardRecord> cards;
        for (std::size_t i = 0; i < kBatch; ++i)
            cards.push_back(SampleCard(next++));
        std::vector<const CardRecord*> pointers;
        for (const CardRecord& card : cards)
            pointers.push_back(&card);
        compose(text, pointers);
    }
    return text;
}

} // namespace

// The switch lists every enumerator. "unknown" is returned only for a value outside them.
std::string_view SampleFormatName(SampleFormat format) {
    switch (format) {
    case SampleFormat::XmlV2Gb18030:
        return "xml2-gb18030";
    case SampleFormat::XmlV1Gb18030:
        return "xml1-gb18030";
    case SampleFormat::XmlV2Utf16:
        return "xml2-utf16";
    case SampleFormat::XmlV2Utf8:
        return "xml2-utf8";
    case SampleFormat::CsvGbk:
        return "csv-gbk";
    case SampleFormat::VCardUtf8:
        return "vcard-utf8";
    }
    return "unknown";
}

std::string MakeSampleCardFile(SampleFormat format, std::size_t minBytes) {
    switch (format) {
    case SampleFormat::XmlV2Gb18030:
        return XmlFile(false, minBytes,
                       [](std::string_view t) { return codepage::Utf8ToLegacy(t); });
    case SampleFormat::XmlV1Gb18030:
        return XmlFile(true, minBytes,
                       [](std::string_view t) { return codepage::Utf8ToLegacy(t); });
    case SampleFormat::XmlV2Utf16:
        return XmlFile(false, minBytes, Utf16File);
    case SampleFormat::XmlV2Utf8:
        // Only the encoding declaration in the header changes; the rest of the UTF-8 text is
        // returned as generated.
        return XmlFile(false, minBytes, [](std::string_view t) {
            std::string text(t);
            const std::string_view declared = "encoding=\"gb2312\"";
            return text.replace(text.find(declared), declared.size(), "encoding=\"UTF-8\"");
        });
    case SampleFormat::CsvGbk:
        // Each batch is composed as UTF-8 CSV and appended in the legacy code page. Only the first
        // batch keeps its header row, because the output is empty only then.
        return Batches(minBytes, [](std::string& gbk, const std::vector<const CardRecord*>& cards) {
            const std::string csv = ComposeCardCsv(cards, UiScript::Simplified);
            std::string_view rows(csv);
            rows.remove_prefix(3); // the UTF-8 mark
            if (!gbk.empty())
                rows.remove_prefix(rows.find("\r\n") + 2); // the header row, once is enough
            codepage::AppendUtf8AsLegacy(gbk, rows);
        });
    case SampleFormat::VCardUtf8:
        return Batches(minBytes,
                       [](std::string& text, const std::vector<const CardRecord*>& cards) {
                           text += ComposeVCards(cards);
                       });
    }
    // Reached only for a value outside the enumerators, and it yields an empty file.
    return {};
}

} // namespace varokin::cards::testing
