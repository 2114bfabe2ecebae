/*
 * Checks where LayoutQuoteSheet places every text and line of a quote sheet that BuildQuoteSheet
 * makes from sample quotes. It covers layouts 1 to 3, for a book and for a single sheet, both on
 * paper and on screen. Small helpers build the data and lay it out, then query the resulting
 * SheetPicture by row, by text or by exact line endpoints. Later tests pass PaperWidth as a
 * measure, so typed texts can wrap, shrink or be elided, and check that each piece stays inside
 * its cell. Expected x values repeat the right-alignment arithmetic: the right edge minus the
 * estimated units times the unit width.
 */
#include "quote/sheet_builder.h"
#include "quote/sheet_format.h"
#include "quote/sheet_layout.h"
#include "quote/tests/sample_quotes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace varokin::quote {
namespace {

// Builds the sheet data for one sample in the given layout; the messages collected while building
// are discarded.
QuoteSheetData Sample(const testing::SampleQuote& sample, int layout) {
    SheetMessages messages;
    return BuildQuoteSheet(sample.job, sample.values, sample.typed, layout, messages);
}

QuoteSheetData Book(int layout) {
    return Sample(testing::PaperbackFull(), layout);
}

QuoteSheetData Sheet(int layout) {
    return Sample(testing::Single(), layout);
}

// Drawn puts every typed text and amount into the picture; Screen below leaves editable cells to
// edit boxes, so only their 元 suffix is drawn.
SheetPicture Paper(const QuoteSheetData& data) {
    return LayoutQuoteSheet(data, SheetFields::Drawn, UiScript::Simplified);
}

SheetPicture Screen(const QuoteSheetData& data) {
    return LayoutQuoteSheet(data, SheetFields::LeftToEditBoxes, UiScript::Simplified);
}

// Every text drawn at row y, left to right.
std::vector<SheetText> Row(const SheetPicture& picture, int y) {
    std::vector<SheetText> row;
    for (const SheetText& t : picture.texts)
        if (t.y == y)
            row.push_back(t);
    // std::sort is not stable, so texts that share an x come out in no fixed order.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return row;
}

std::vector<std::string> RowTexts(const SheetPicture& picture, int y) {
    std::vector<std::string> texts;
    for (const SheetText& t : Row(picture, y))
        texts.push_back(t.text);
    return texts;
}

// Returns the first text with exactly this content, in drawing order, or nullopt; tests that need
// the text to be unique pair it with Count.
std::optional<SheetText> Find(const SheetPicture& picture, std::string_view text) {
    for (const SheetText& t : picture.texts)
        if (t.text == text)
            return t;
    return std::nullopt;
}

int Count(const SheetPicture& picture, std::string_view text) {
    return static_cast<int>(std::count_if(picture.texts.begin(), picture.texts.end(),
                                          [&](const SheetText& t) { return t.text == text; }));
}

// Matches only these endpoints in this direction; the same segment stored from (x2,y2) to (x1,y1)
// would not match.
bool HasLine(const SheetPicture& picture, int x1, int y1, int x2, int y2) {
    return std::any_of(picture.lines.begin(), picture.lines.end(), [&](const SheetLine& l) {
        return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
    });
}

// Compares x as a double with ==, so expected positions must use the same arithmetic as the
// layout, e.g. 380 - 6 * 7 or 540 - 7 * 100.0 / 13.
bool HasText(const SheetPicture& picture, double x, int y, std::string_view text) {
    return std::any_of(picture.texts.begin(), picture.texts.end(),
                       [&](const SheetText& t) { return t.x == x && t.y == y && t.text == text; });
}

TEST(SheetLayoutTest, RightAlignmentEstimatesCharacterWidths) {
    // An ASCII character counts 1 unit and an ideograph 2: six ASCII characters plus 元 give 8, and
    // 单价 gives 4.
    EXPECT_EQ(EstimatedUnits("1234.5元"), 8);
    EXPECT_EQ(EstimatedUnits("单价"), 4);
    EXPECT_EQ(EstimatedUnits(""), 0);
    // 1234.5元 ends at 380: 8 units of 7 sheet units start it 56 units to the left.
    EXPECT_DOUBLE_EQ(RightAlignedX("1234.5元", kAmountRight, kAmountUnit), 324);
    // 1234元 is 6 units; at the subtotal unit of 100/13 it starts 600/13 left of 540.
    EXPECT_DOUBLE_EQ(RightAlignedX("1234元", kSubtotalRight, kSubtotalUnit), 540 - 600.0 / 13);
}

TEST(SheetLayoutTest, FooterAndNotesPositions) {
    // The footer sits 80 below the notes top in layout 1, 160 in layout 2 and 180 in layout 3, and
    // a single sheet moves both up by 60; layouts 0 and 4 return -1 for both.
    const struct {
        int layout;
        bool single;
        int footer;
        int notes;
    } cases[] = {{1, false, 793, 713}, {1, true, 733, 653},  {2, false, 633, 473},
                 {2, true, 573, 413},  {3, false, 493, 313}, {3, true, 433, 253},
                 {0, false, -1, -1},   {4, true, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FooterBase(c.layout, c.single), c.footer) << c.layout << c.single;
        EXPECT_EQ(NotesTop(c.layout, c.single), c.notes) << c.layout << c.single;
    }
}

// Title, header grid and captions, footer texts at F and the signature box, for every layout of
// a book and a single sheet.
TEST(SheetLayoutTest, TitleHeaderAndFooterInEveryLayout) {
    // Runs the same checks for all six combinations; SCOPED_TRACE tags each failure with its
    // layout and its kind.
    for (int layout = 1; layout <= 3; ++layout) {
        for (bool single : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "layout " << layout << (single ? " sheet" : " book"));
            const QuoteSheetData data = single ? Sheet(layout) : Book(layout);
            const SheetPicture p = Paper(data);
            ASSERT_FALSE(p.noLayout);
            // The title is drawn exactly once, at (280, 50) in the title font, in every layout.
            const auto title = Find(p, "报价单");
            ASSERT_TRUE(title);
            EXPECT_EQ(title->x, 280);
            EXPECT_EQ(title->y, 50);
            EXPECT_EQ(title->font, SheetFont::Title);
            EXPECT_EQ(Count(p, "报价单"), 1);

            // Header grid: five full-width rules from 80 to 160, one every 20, with column rules
            // at 150, 380 and 430 that span only the rows that hold those cells.
            for (int y = 80; y <= 160; y += 20)
                EXPECT_TRUE(HasLine(p, 50, y, 550, y)) << y;
            EXPECT_TRUE(HasLine(p, 150, 80, 150, 160));
            EXPECT_TRUE(HasLine(p, 380, 100, 380, 140));
            EXPECT_TRUE(HasLine(p, 430, 120, 430, 140));
            // Texts sit 3 below their row's rule (83 for the rule at 80), the same offset as T = G
            // + 3 in the cost block.
            EXPECT_TRUE(HasText(p, 73, 83, "业务名称"));
            EXPECT_TRUE(HasText(p, 73, 103, "联 系 人"));
            EXPECT_TRUE(HasText(p, 310, 103, "联系电话"));
            EXPECT_TRUE(HasText(p, 73, 123, "产品形式"));
            EXPECT_TRUE(HasText(p, 160, 123, single ? "单张" : "平装本"));
            EXPECT_TRUE(HasText(p, 260, 123, "开度"));
            EXPECT_TRUE(HasText(p, 310, 123, single ? "正度12开" : "大度16开"));
            EXPECT_TRUE(HasText(p, 390, 123, "印数"));
            EXPECT_TRUE(HasText(p, 450, 123, single ? "20000张" : "3000册"));
            EXPECT_TRUE(HasText(p, 160, 143, "版式设计+制版+印刷装订"));

            // F is the y of the footer row; the rest of the footer and the signature box lie at
            // fixed offsets below it.
            const int F = FooterBase(layout, single);
            // The single-sheet footer row holds only the four captions; the book row interleaves
            // each caption with its value in x order.
            const std::vector<std::string> footerRow =
                single ? std::vector<std::string>{"报价人:", "电话:", "传真:", "邮编:"}
                       : std::vector<std::string>{"报价人:", "李四",         "电话:", "13800000000",
                                                  "传真:",   "010-87654321", "邮编:", "10000"};
            EXPECT_EQ(RowTexts(p, F), footerRow);
            EXPECT_TRUE(HasText(p, 60, F, "报价人:"));
            EXPECT_TRUE(HasText(p, 180, F, "电话:"));
            EXPECT_TRUE(HasText(p, 310, F, "传真:"));
            EXPECT_TRUE(HasText(p, 440, F, "邮编:"));
            EXPECT_TRUE(HasText(p, 60, F + 20, "日期:"));
            EXPECT_TRUE(HasText(p, 60, F + 40, "公司:"));
            EXPECT_TRUE(HasText(p, 60, F + 60, "地址:"));
            EXPECT_TRUE(HasText(p, 60, F + 80, "电子邮件:"));
            // The signature box spans x 360 to 550 and y F+20 to F+100, with its caption inside at
            // F+30.
            EXPECT_TRUE(HasText(p, 380, F + 30, "报价人签名:"));
            EXPECT_TRUE(HasLine(p, 360, F + 20, 550, F + 20));
            EXPECT_TRUE(HasLine(p, 360, F + 100, 550, F + 100));
            EXPECT_TRUE(HasLine(p, 360, F + 20, 360, F + 100));
            EXPECT_TRUE(HasLine(p, 550, F + 20, 550, F + 100));
            // The typed date starts at 93, to the right of the 日期: caption at 60.
            EXPECT_TRUE(HasText(p, 93, F + 20, data.typed.date));
        }
    }
}

TEST(SheetLayoutTest, JobBlockOfABook) {
    // In the book's job block the cover rows run from 165 to 205 and the inner-page rows from 205
    // to 265; the rules that start at x 150 leave the section captions in the column from 50 to
    // 150.
    const SheetPicture p = Paper(Book(1));
    EXPECT_TRUE(HasLine(p, 50, 139, 50, 165));
    EXPECT_TRUE(HasLine(p, 550, 139, 550, 165));
    EXPECT_TRUE(HasLine(p, 50, 165, 550, 165));
    EXPECT_TRUE(HasLine(p, 50, 265, 550, 265));
    EXPECT_TRUE(HasLine(p, 50, 205, 550, 205));
    for (int y : {185, 225, 245})
        EXPECT_TRUE(HasLine(p, 150, y, 550, y)) << y;
    EXPECT_TRUE(HasLine(p, 150, 165, 150, 265));
    EXPECT_TRUE(HasLine(p, 200, 245, 200, 265));
    EXPECT_TRUE(HasLine(p, 220, 205, 220, 245));
    EXPECT_TRUE(HasLine(p, 350, 205, 350, 245));

    EXPECT_EQ(RowTexts(p, 168),
              (std::vector<std::string>{"封    面", "颜色", "4+4色", "用纸", "进口 157g 铜版纸"}));
    EXPECT_EQ(RowTexts(p, 188),
              (std::vector<std::string>{"工艺", "PS版印刷+光胶+烫金(300)+凹凸+UV(120)"}));
    EXPECT_EQ(RowTexts(p, 208), (std::vector<std::string>{"内    页", "4+4色P数", "64 P", "用纸",
                                                          "国产 90g 胶版纸"}));
    EXPECT_EQ(RowTexts(p, 228),
              (std::vector<std::string>{"1+1色P数", "16 P", "用纸", "国产 90g 胶版纸"}));
    // The 1+1 row has no section caption, so its first text is its own P-count caption; 16 P
    // starts at 230, 10 right of the rule at 220.
    EXPECT_TRUE(HasText(p, 230, 228, "16 P"));
    EXPECT_EQ(RowTexts(p, 248),
              (std::vector<std::string>{"工艺", "图文制版+PS版印刷+折页+有线胶装"}));
}

TEST(SheetLayoutTest, JobBlockOfASingleSheet) {
    // A single sheet's job block ends at 205: there is no 265 rule and no inner-page section.
    const SheetPicture p = Paper(Sheet(1));
    EXPECT_TRUE(HasLine(p, 50, 205, 550, 205));
    EXPECT_TRUE(HasLine(p, 150, 185, 550, 185));
    EXPECT_TRUE(HasLine(p, 200, 165, 200, 205));
    EXPECT_TRUE(HasLine(p, 300, 165, 300, 185));
    EXPECT_FALSE(HasLine(p, 50, 265, 550, 265));
    EXPECT_TRUE(HasText(p, 73, 168, "单    张"));
    EXPECT_TRUE(HasText(p, 210, 168, "5+4色"));
    EXPECT_TRUE(HasText(p, 360, 168, "国产 250g 哑粉纸"));
    EXPECT_TRUE(HasText(p, 210, 188, "CTP版印刷+光胶(单面)+烫金(300)+折页+裁切"));
    EXPECT_FALSE(Find(p, "内    页"));
}

// Layout 1 of a book, row by row (T = 273), as paper shows it.
TEST(SheetLayoutTest, DetailedLayoutOfABook) {
    // A non-integer PrintCover checks the right alignment of an amount with a decimal point.
    QuoteSheetData data = Book(1);
    data.values.PrintCover = 1234.5;
    const SheetPicture p = Paper(data);
    // G is the cost block's top rule and T = G + 3 is the y of its first text row; each later row
    // is 20 lower.
    const int G = 270, T = 273;
    for (int dy : {0, 20, 60, 100, 140, 320, 380, 400, 420, 440, 500})
        EXPECT_TRUE(HasLine(p, 50, G + dy, 550, G + dy)) << dy;
    for (int x : {150, 400, 450})
        EXPECT_TRUE(HasLine(p, x, G + 20, x, G + 440)) << x;
    EXPECT_TRUE(HasLine(p, 50, G, 50, G + 500));
    // Short stubs at both side edges rise 6 units above G.
    EXPECT_TRUE(HasLine(p, 50, G - 6, 50, G));
    EXPECT_TRUE(HasLine(p, 550, G - 6, 550, G));

    EXPECT_TRUE(HasText(p, 280, T, "费用明细"));
    EXPECT_TRUE(HasText(p, 70, T + 20, "版式设计费"));
    EXPECT_TRUE(HasText(p, 190, T + 20, "封面:"));
    EXPECT_TRUE(HasText(p, 190, T + 40, "内页:"));
    // Amounts end at 380: 1500元 is 6 units and 24000元 is 7, each unit 7 wide.
    EXPECT_TRUE(HasText(p, 380 - 6 * 7, T + 20, "1500元"));
    EXPECT_TRUE(HasText(p, 380 - 7 * 7, T + 40, "24000元"));
    EXPECT_TRUE(HasText(p, 410, T + 20, "小计"));
    // Subtotals end at 540 with units 100/13 wide; 25500元 is 7 units.
    EXPECT_TRUE(HasText(p, 540 - 7 * 100.0 / 13, T + 20, "25500元"));
    EXPECT_TRUE(HasText(p, 70, T + 60, "    制版费"));
    EXPECT_TRUE(HasText(p, 70, T + 100, "    印工费"));
    // 1234.5元 starts 56 units left of 380.
    EXPECT_TRUE(HasText(p, 324, T + 100, "1234.5元"));
    EXPECT_TRUE(HasText(p, 70, T + 140, "  后工序费"));

    // The post-press items of the paperback, one per row from the caption's row on.
    const std::vector<std::string> items = {
        "过胶:", "折页:", "锁线:", "胶装:", "烫金:", "UV:", "凹凸:"};
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(HasText(p, 190, T + 140 + 20 * static_cast<int>(i), items[i])) << items[i];
    // 375.25元 is the amount on the second post-press row, 8 units wide.
    EXPECT_TRUE(HasText(p, 380 - 8 * 7, T + 160, "375.25元"));
    EXPECT_TRUE(HasText(p, 70, T + 320, "    材料费"));
    EXPECT_TRUE(HasText(p, 160, T + 320, "PS版:44块"));
    EXPECT_TRUE(HasText(p, 160, T + 340, "封面纸张:0.825令"));
    EXPECT_TRUE(HasText(p, 160, T + 360, "内页纸张:16.5令"));
    EXPECT_TRUE(HasText(p, 380 - 9 * 7, T + 340, "549.186元"));
    EXPECT_TRUE(HasText(p, 70, T + 380, "其他项目费"));
    EXPECT_TRUE(HasText(p, 190, T + 380, "装订加急"));
    // +25元 appears twice on the other-items row, as the amount and as its subtotal; the screen
    // test below finds only one, because the amount becomes an edit box.
    EXPECT_EQ(Count(p, "+25元"), 2);
    EXPECT_TRUE(HasText(p, 70, T + 400, "      税费"));
    EXPECT_EQ(Count(p, "0元"), 2);
    EXPECT_TRUE(HasText(p, 70, T + 420, "      合计"));
    EXPECT_TRUE(HasText(p, 410, T + 420, "单价"));
    EXPECT_TRUE(HasText(p, 380 - 7 * 7, T + 420, "51975元"));
    // 17.325元/册 counts 11 units: six ASCII characters, the slash, and two ideographs at 2 units
    // each.
    EXPECT_TRUE(HasText(p, 540 - 11 * 100.0 / 13, T + 420, "17.325元/册"));
    EXPECT_TRUE(HasText(p, 60, T + 440, "说明"));
    // The typed header texts.
    EXPECT_TRUE(HasText(p, 160, 83, "新华书店年度画册"));
    EXPECT_TRUE(HasText(p, 160, 103, "张三"));
    EXPECT_TRUE(HasText(p, 390, 103, "010-12345678"));
}

// On screen the edit boxes show the editable amounts; the picture draws only their "元".
TEST(SheetLayoutTest, ScreenLeavesEditableCellsToTheEditBoxes) {
    // On screen each editable amount draws only its 元, at 366, which is 2 units of 7 left of 380;
    // the number is left to the edit box.
    const SheetPicture p = Screen(Book(1));
    const int T = 273;
    for (int y : {T + 20, T + 40, T + 60, T + 80, T + 100, T + 120, T + 140, T + 380, T + 400})
        EXPECT_TRUE(HasText(p, 366, y, "元")) << y;
    // Editable amounts and typed texts are missing from the screen picture.
    EXPECT_FALSE(Find(p, "1500元"));
    EXPECT_FALSE(Find(p, "375.25元"));
    EXPECT_FALSE(Find(p, "新华书店年度画册"));
    EXPECT_FALSE(Find(p, "装订加急"));
    EXPECT_FALSE(Find(p, "李四"));
    // Subtotals, total and unit price are text.
    EXPECT_TRUE(Find(p, "25500元"));
    EXPECT_EQ(Count(p, "+25元"), 1);
    EXPECT_TRUE(Find(p, "51975元"));
    EXPECT_TRUE(Find(p, "17.325元/册"));

    // A single sheet's material cells use the narrower unit at the same right edge.
    const SheetPicture s = Screen(Sheet(1));
    // A single sheet's cost rows start at T = 213; its material row at T+320 measures 元 with the
    // subtotal unit 100/13 but still ends at 380.
    EXPECT_TRUE(HasText(s, 380 - 2 * 100.0 / 13, 213 + 320, "元"));
    EXPECT_TRUE(HasText(s, 366, 213 + 20, "元"));

    // Layout 2 shows every amount as text on screen too.
    const SheetPicture totals = Screen(Book(2));
    EXPECT_TRUE(Find(totals, "25500元"));
    // 7634.567元 is 10 units: eight ASCII characters plus 元.
    EXPECT_TRUE(HasText(totals, 380 - 10 * 7, 273 + 60, "7634.567元"));
    EXPECT_EQ(Count(totals, "+25元"), 2);
    EXPECT_TRUE(Find(totals, "装订加急"));
}

TEST(SheetLayoutTest, TotalsLayout) {
    const SheetPicture p = Paper(Sheet(2));
    // Single sheet in layout 2: eleven rules every 20 from G, then a rule at G+340; the column
    // rule at 400 spans only the cost rows.
    const int G = 210, T = 213;
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(HasLine(p, 50, G + 20 * i, 550, G + 20 * i)) << i;
    EXPECT_TRUE(HasLine(p, 50, G + 340, 550, G + 340));
    EXPECT_TRUE(HasLine(p, 400, G + 20, 400, G + 180));
    EXPECT_TRUE(HasLine(p, 550, G, 550, G + 340));
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"版式设计费", "800元"},       {"    制版费", "255元"},      {"    印工费", "1460元"},
        {"  后工序费", "11833.333元"}, {"    材料费", "4053.333元"}, {"其他项目费", "0元"},
        {"      税费", "0元"},         {"      合计", "18401元"}};
    // Each cost caption and its amount share one row, 20 apart, with amounts right-aligned at 380
    // in units of 7.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = T + 20 + 20 * static_cast<int>(i);
        EXPECT_TRUE(HasText(p, 70, y, rows[i].first)) << rows[i].first;
        EXPECT_TRUE(HasText(p, RightAlignedX(rows[i].second, 380, 7), y, rows[i].second))
            << rows[i].second;
    }
    // The print row's amount is repeated in the subtotal column that ends at 540; the unit price
    // 0.92元/张 is 9 units.
    EXPECT_TRUE(HasText(p, 540 - 6 * 100.0 / 13, T + 60, "1460元"));
    EXPECT_TRUE(HasText(p, 540 - 9 * 100.0 / 13, T + 160, "0.92元/张"));
    EXPECT_TRUE(HasText(p, 60, T + 200, "说明"));
    EXPECT_FALSE(Find(p, "过胶:"));
}

TEST(SheetLayoutTest, GrandTotalLayout) {
    // Layout 3 keeps only the total row under a one-cell frame, with no detail caption and no
    // subtotals.
    const SheetPicture p = Paper(Book(3));
    const int G = 270, T = 273;
    for (int dy : {0, 20, 40, 200})
        EXPECT_TRUE(HasLine(p, 50, G + dy, 550, G + dy)) << dy;
    EXPECT_TRUE(HasLine(p, 150, G, 150, G + 20));
    EXPECT_TRUE(HasLine(p, 50, G, 50, G + 200));
    EXPECT_EQ(RowTexts(p, T),
              (std::vector<std::string>{"      合计", "51975元", "单价", "17.325元/册"}));
    EXPECT_TRUE(HasText(p, 60, T + 40, "说明"));
    EXPECT_FALSE(Find(p, "费用明细"));
    EXPECT_FALSE(Find(p, "小计"));
}

TEST(SheetLayoutTest, NotesPrintAsThreeLinesOf68Characters) {
    QuoteSheetData data = Book(1);
    // 250 characters that alternate an ASCII letter (even i) and 字 (odd i), so each 68-character
    // line holds 34 of each.
    std::string notes;
    for (int i = 0; i < 250; ++i)
        notes += i % 2 ? "字" : std::string(1, static_cast<char>('a' + i % 26));
    data.typed.notes = notes;
    for (int layout = 1; layout <= 3; ++layout) {
        data.layout = layout;
        const SheetPicture p = Paper(data);
        const int top = NotesTop(layout, false);
        // NotesLines does not depend on the layout; its three lines must match what each layout
        // prints at steps of 20 from NotesTop.
        const auto lines = NotesLines(notes);
        ASSERT_EQ(lines.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const auto row = Row(p, top + 20 * i);
            ASSERT_FALSE(row.empty());
            EXPECT_EQ(row.back().x, 93);
            EXPECT_EQ(row.back().text, lines[static_cast<size_t>(i)]);
            // 34 ASCII units plus 34 ideographs at 2 units each give 102 units per line.
            EXPECT_EQ(EstimatedUnits(row.back().text), 34 + 34 * 2); // 68 characters
        }
        // Nothing prints at the notes x on the row after the third line.
        EXPECT_TRUE(Row(p, top + 60).empty() || Row(p, top + 60).front().x != 93);
    }
    std::string joined;
    for (const auto& line : NotesLines(notes))
        joined += line;
    // 102 one-byte ASCII characters plus 102 three-byte UTF-8 ideographs: 204 of the 250
    // characters are kept and the rest are dropped.
    EXPECT_EQ(joined.size(), 102 + 102 * 3u); // the first 204 characters
    EXPECT_EQ(notes.substr(0, joined.size()), joined);

    // CR LF folds into one blank, empty notes give no lines, and exactly 68 characters still fit
    // on one line.
    EXPECT_EQ(NotesLines("第一行\r\n第二行"), std::vector<std::string>{"第一行 第二行"});
    EXPECT_TRUE(NotesLines("").empty());
    EXPECT_EQ(NotesLines(std::string(68, 'x')).size(), 1u);
}

// Without printing: the run's value, post-press rows, material detail and unit price stay empty;
// captions and subtotals remain.
TEST(SheetLayoutTest, WithoutPrintingDependentValuesStayEmpty) {
    // The DesignOnly sample has no printing, so values that depend on a run stay blank while
    // captions and zero subtotals remain.
    const QuoteSheetData data = Sample(testing::DesignOnly(), 1);
    const SheetPicture p = Paper(data);
    const int T = 273;
    EXPECT_TRUE(HasText(p, 390, 123, "印数"));
    // 印数 is the last text of its header row: no run count follows it.
    EXPECT_TRUE(Row(p, 123).back().text == "印数");
    EXPECT_TRUE(HasText(p, 70, T + 100, "    印工费"));
    EXPECT_EQ(RowTexts(p, T + 100),
              (std::vector<std::string>{"    印工费", "封面:", "小计", "0元"}));
    EXPECT_EQ(RowTexts(p, T + 140), (std::vector<std::string>{"  后工序费", "小计", "0元"}));
    EXPECT_EQ(RowTexts(p, T + 160), std::vector<std::string>{});
    EXPECT_EQ(RowTexts(p, T + 320), (std::vector<std::string>{"    材料费", "小计", "0元"}));
    EXPECT_EQ(RowTexts(p, T + 340), std::vector<std::string>{});
    EXPECT_EQ(RowTexts(p, T + 420), (std::vector<std::string>{"      合计", "11100元", "单价"}));
    // The subtotal caption is still drawn seven times.
    EXPECT_EQ(Count(p, "小计"), 7);
    // The plate row has no amounts either: plate-making is not part of this job.
    EXPECT_EQ(RowTexts(p, T + 60),
              (std::vector<std::string>{"    制版费", "封面:", "小计", "0元"}));
    EXPECT_TRUE(HasText(p, 380 - 6 * 7, T + 20, "1500元"));
}

TEST(SheetLayoutTest, OtherItemsSigns) {
    // 25.9 shows as +25元: the fraction is dropped and a positive amount gets a plus sign, while
    // zero gets no sign.
    for (const auto& [amount, text] :
         {std::pair{0.0, "0元"}, std::pair{-30.0, "-30元"}, std::pair{25.9, "+25元"}}) {
        QuoteSheetData data = Book(1);
        data.values.OtherAmount = amount;
        // Totals are recomputed after OtherAmount changes, so the subtotal text matches the
        // amount.
        RecomputeSheetTotals(data);
        const SheetPicture p = Paper(data);
        // 273 + 380 is the other-items row of a book in layout 1; both of its amount texts must
        // show the signed value.
        const auto row = Row(p, 273 + 380);
        int found = 0;
        for (const SheetText& t : row)
            found += t.text == text ? 1 : 0;
        EXPECT_EQ(found, 2) << text;
    }
}

TEST(SheetLayoutTest, WithoutProductFormOnlyGridLines) {
    QuoteSheetData data = Book(1);
    // With no product form, only the grid lines of the header and the job block remain between 80
    // and 265.
    data.productForm = kNoProductForm;
    const SheetPicture p = Screen(data);
    for (int y = 80; y <= 265; ++y) {
        if (y == 83 || y == 103)
            continue; // edit boxes only; nothing typed is drawn on screen anyway
        EXPECT_TRUE(Row(p, y).empty()) << y;
    }
    EXPECT_TRUE(HasLine(p, 50, 80, 550, 80));
    EXPECT_TRUE(HasLine(p, 50, 265, 550, 265));
    EXPECT_TRUE(Find(p, "费用明细"));
}

TEST(SheetLayoutTest, IncompleteTextsKeepTheirBlocksEmpty) {
    QuoteSheetData data = Book(1);
    // Incomplete header and job data keep captions such as 产品形式 but drop their values and the
    // job-block texts; the block's rules are still drawn.
    data.header.complete = false;
    data.job.complete = false;
    const SheetPicture p = Paper(data);
    EXPECT_TRUE(Find(p, "产品形式"));
    EXPECT_FALSE(Find(p, "平装本"));
    EXPECT_FALSE(Find(p, "3000册"));
    EXPECT_FALSE(Find(p, "封    面"));
    EXPECT_FALSE(Find(p, "4+4色"));
    EXPECT_TRUE(HasLine(p, 50, 205, 550, 205));
}

TEST(SheetLayoutTest, NoLayoutMeansNoCostBlock) {
    // Layout 0 sets noLayout: the header still draws, but the cost block and the footer are gone.
    QuoteSheetData data = Book(0);
    const SheetPicture p = Paper(data);
    EXPECT_TRUE(p.noLayout);
    EXPECT_FALSE(Find(p, "费用明细"));
    EXPECT_FALSE(Find(p, "报价人:"));
    EXPECT_FALSE(Find(p, "      合计"));
    EXPECT_TRUE(Find(p, "报价单"));
    EXPECT_TRUE(Find(p, "新华书店年度画册"));
    EXPECT_EQ(kNoLayoutMessage, "未选择报价单!");
}

// A single sheet sits 60 units higher from the cost block down.
TEST(SheetLayoutTest, SingleSheetMovesCostsUp) {
    // Compares the first match of each caption in both pictures; the single sheet's must be
    // exactly 60 higher.
    const SheetPicture book = Paper(Book(1));
    const SheetPicture sheet = Paper(Sheet(1));
    for (const char* caption :
         {"费用明细", "版式设计费", "  后工序费", "      合计", "说明", "报价人:"}) {
        const auto b = Find(book, caption);
        const auto s = Find(sheet, caption);
        ASSERT_TRUE(b && s) << caption;
        EXPECT_EQ(b->y - s->y, 60) << caption;
    }
}

TEST(SheetLayoutTest, EveryTextPassesThroughTheScript) {
    // The Traditional script converts every drawn text, typed ones included, so no simplified
    // title remains.
    const SheetPicture p = LayoutQuoteSheet(Book(1), SheetFields::Drawn, UiScript::Traditional);
    EXPECT_TRUE(Find(p, "報價單"));
    EXPECT_TRUE(Find(p, "業務名稱"));
    EXPECT_TRUE(Find(p, "新華書店年度畫冊"));
    EXPECT_TRUE(Find(p, "說明"));
    EXPECT_FALSE(Find(p, "报价单"));
}

TEST(SheetLayoutTest, AtMostNinePostPressRows) {
    QuoteSheetData data = Book(1);
    // All post-press items are switched on; only nine rows fit from T+140, so the ninth, at T+300,
    // is 精装壳, and 裁切 is left out.
    for (PostPressItem item : kPostPressOrder)
        data.postPress.Set(item, true);
    const SheetPicture p = Paper(data);
    EXPECT_TRUE(HasText(p, 190, 273 + 300, "精装壳:"));
    EXPECT_FALSE(Find(p, "裁切:"));
}

// Widths as paper draws 宋体 12 at the usual print scale: 12.5 units for a Chinese character,
// half that for an ASCII one.
double PaperWidth(std::string_view utf8, SheetFont) {
    // 6.25 per unit makes an ideograph 12.5 wide and an ASCII character 6.25; the font argument is
    // ignored.
    const int units = EstimatedUnits(utf8);
    return units * 6.25;
}

SheetPicture MeasuredPaper(const QuoteSheetData& data) {
    // Passing a measure turns on fitting, so texts wrap, shrink or are elided to stay inside their
    // cells.
    return LayoutQuoteSheet(data, SheetFields::Drawn, UiScript::Simplified, PaperWidth);
}

// The pieces of one typed text: the texts made only of its character (plus an elision mark).
std::vector<SheetText> Pieces(const SheetPicture& picture, const std::string& character) {
    std::vector<SheetText> pieces;
    for (const SheetText& t : picture.texts) {
        // Strips one trailing elision mark, then keeps the text only if the rest is non-empty and
        // made of whole repeats of the character; captions and other texts are skipped.
        std::string rest = t.text;
        if (rest.ends_with(kElision))
            rest.resize(rest.size() - kElision.size());
        bool only = !rest.empty();
        for (std::size_t i = 0; only && i < rest.size(); i += character.size())
            only = rest.compare(i, character.size(), character) == 0;
        if (only)
            pieces.push_back(t);
    }
    // Sorting by y lets the pieces be joined top to bottom to rebuild a wrapped text.
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    return pieces;
}

std::string Repeat(const std::string& character, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}

struct CellCase {
    const char* name;
    // Points to the SheetTypedTexts member this case fills.
    std::string SheetTypedTexts::*field;
    std::string character;
    int count; // characters typed (the box's limit; the description has none)
    double x;  // where the text starts
    int rowY;  // the row's text y; -1: the footer row footerDy below F; -2: 其他项目费
    // The offset below F for footer cases; 0 for the others.
    int footerDy;
    double right;     // the next line or caption (the description: its amount)
    bool mayBeElided; // only the description has no limit
};

// A text at the limit of its box never runs over the next cell, the frame or the signature box:
// it wraps or shrinks (never below kMinTextScale) and stays in its row; only the description,
// which has no limit, may end in "…". A short text keeps its place and size.
TEST(SheetLayoutTest, TypedTextsStayInsideTheirCells) {
    using T = SheetTypedTexts;
    // Each case fills one field with a run of one character; the counts are the box limits, so the
    // longest allowed text must still fit.
    const CellCase cases[] = {
        {"business name", &T::businessName, "测", 56, 160, 83, 0, 550, false},
        {"contact", &T::contact, "联", 20, 160, 103, 0, 300, false},
        {"contact telephone", &T::contactTel, "7", 22, 390, 103, 0, 550, false},
        {"quoter", &T::quoter, "报", 8, 108, -1, 0, 180, false},
        {"quoter telephone", &T::quoterTel, "8", 12, 213, -1, 0, 310, false},
        {"fax", &T::fax, "9", 12, 343, -1, 0, 440, false},
        {"postcode", &T::postcode, "5", 5, 473, -1, 0, 550, false},
        {"date", &T::date, "日", 36, 93, -1, 20, 360, false},
        {"company", &T::company, "公", 36, 93, -1, 40, 360, false},
        {"address", &T::address, "址", 36, 93, -1, 60, 360, false},
        {"e-mail", &T::email, "e", 32, 123, -1, 80, 360, false},
        {"description", &T::otherDescription, "其", 40, 190, -2, 0, 0, true},
    };
    for (const bool single : {false, true}) {
        for (int layout = 1; layout <= 2; ++layout) {
            QuoteSheetData data = single ? Sheet(layout) : Book(layout);
            const int F = FooterBase(layout, single);
            // The other-items row is 380 below the cost text base in layout 1 and 120 below it in
            // layout 2.
            const int otherY = CostTextBase(data) + (layout == 1 ? 380 : 120);
            for (const CellCase& c : cases) {
                // Two characters must draw unchanged; the limit count may wrap or shrink.
                for (const int count : {2, c.count}) {
                    SCOPED_TRACE(std::string(c.name) + (single ? " single" : " book") + " layout " +
                                 std::to_string(layout) + " count " + std::to_string(count));
                    QuoteSheetData typed = data;
                    // All typed texts are cleared first, so Pieces finds only this field.
                    typed.typed = {};
                    typed.typed.*c.field = Repeat(c.character, count);
                    const SheetPicture p = MeasuredPaper(typed);
                    // Picks the row: a fixed y, the footer row F + footerDy, or the other-items
                    // row.
                    const int y = c.rowY >= 0 ? c.rowY : c.rowY == -1 ? F + c.footerDy : otherY;
                    double right = c.right;
                    if (c.rowY == -2) { // ends before its amount in the amount column
                        right = 0;
                        // The limit is the x of the other-amount text left of 400, i.e. in the
                        // amount column rather than the subtotal column.
                        for (const SheetText& t : Row(p, otherY))
                            if (t.text == OtherAmountText(typed.whole.other) && t.x < 400)
                                right = t.x;
                        ASSERT_GT(right, 190);
                    }
                    const auto pieces = Pieces(p, c.character);
                    ASSERT_FALSE(pieces.empty());
                    std::string shown;
                    for (const SheetText& t : pieces) {
                        // Each piece keeps the case's left x, stays at or above the minimum scale,
                        // ends at or before the limit, and stays within the band from y-3 to y+17.
                        EXPECT_EQ(t.x, c.x);
                        EXPECT_GE(t.scale, kMinTextScale);
                        EXPECT_LE(t.x + PaperWidth(t.text, SheetFont::Body) * t.scale, right);
                        EXPECT_GE(t.y, y - 3);
                        EXPECT_LE(t.y + kTextHeight * t.scale, y + 17);
                        shown += t.text;
                    }
                    if (count == 2) {
                        ASSERT_EQ(pieces.size(), 1u);
                        EXPECT_EQ(pieces[0].y, y);
                        EXPECT_EQ(pieces[0].scale, 1.0);
                    }
                    // Only an elided text may be shorter than the typed one, and then what remains
                    // must be a prefix of it.
                    if (shown.ends_with(kElision)) {
                        EXPECT_TRUE(c.mayBeElided);
                        shown.resize(shown.size() - kElision.size());
                        EXPECT_EQ((typed.typed.*c.field).rfind(shown, 0), 0u);
                    } else {
                        EXPECT_EQ(shown, typed.typed.*c.field);
                    }
                }
            }
        }
    }
}

// The notes fill their area: every one of 200 characters prints in each layout, full size where
// the area has the lines (格式2, 格式3), smaller in 格式1's three rows; short notes wrap exactly
// as before.
TEST(SheetLayoutTest, NotesUseTheWholeNotesArea) {
    // fullSize says whether every line must print at scale 1; 200 characters stay full size only
    // in layouts 2 and 3, which have more lines.
    const struct {
        int layout;
        int count;
        bool fullSize;
    } cases[] = {{1, 60, true}, {1, 200, false}, {2, 200, true}, {3, 200, true}, {2, 60, true}};
    for (const bool single : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("layout " + std::to_string(c.layout) + " count " +
                         std::to_string(c.count));
            QuoteSheetData data = single ? Sheet(c.layout) : Book(c.layout);
            data.typed = {};
            data.typed.notes = Repeat("注", c.count);
            const SheetPicture p = MeasuredPaper(data);
            // Collects only the pieces made of 注, so the notes caption is skipped.
            const auto lines = Pieces(p, "注");
            const int top = NotesTop(c.layout, single);
            std::string shown;
            for (const SheetText& t : lines) {
                EXPECT_EQ(t.x, kNotesLeft);
                EXPECT_LE(t.x + PaperWidth(t.text, SheetFont::Body) * t.scale,
                          kNotesLeft + kNotesWidth);
                EXPECT_GE(t.y, top);
                EXPECT_LE(t.y + kTextHeight * t.scale, NotesBottom(c.layout, single));
                EXPECT_EQ(t.scale == 1.0, c.fullSize);
                shown += t.text;
            }
            // Every typed character prints; nothing is elided.
            EXPECT_EQ(shown, data.typed.notes);
            if (c.fullSize) {
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines[0].y, top);
                const auto before = NotesLines(data.typed.notes, PaperWidth);
                // When full-size notes need fewer than kNotesMaxLines lines, they must wrap
                // exactly as NotesLines does with the same measure.
                if (before.size() < kNotesMaxLines) {
                    ASSERT_EQ(lines.size(), before.size());
                    for (std::size_t i = 0; i < lines.size(); ++i)
                        EXPECT_EQ(lines[i].text, before[i]);
                }
            }
        }
    }
}

TEST(SheetLayoutTest, FitTextElidesWhatTheSmallestSizeCannotHold) {
    const TextCell cell = RowCell(100, 100, 200); // 100 units: 12 ideographs at the smallest size
    // 8 字 measure 100, which fits the cell exactly at scale 1.
    const FittedText fits = FitText(Repeat("字", 8), cell, PaperWidth);
    EXPECT_EQ(fits.lines, std::vector<std::string>{Repeat("字", 8)});
    EXPECT_EQ(fits.scale, 1.0);
    // 10 字 measure 125: they stay on one line, shrunk below scale 1 but not elided.
    const FittedText shrunk = FitText(Repeat("字", 10), cell, PaperWidth);
    EXPECT_EQ(shrunk.lines.size(), 1u);
    EXPECT_LT(shrunk.scale, 1.0);
    EXPECT_FALSE(shrunk.elided);
    // 20 字 need two lines at the smallest scale: 12 on the first and 8 on the second.
    const FittedText wrapped = FitText(Repeat("字", 20), cell, PaperWidth);
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{Repeat("字", 12), Repeat("字", 8)}));
    EXPECT_DOUBLE_EQ(wrapped.scale, kMinTextScale);
    // 30 字 overflow two lines at the smallest size: the second line keeps 11 and ends in the
    // elision mark.
    const FittedText elided = FitText(Repeat("字", 30), cell, PaperWidth);
    EXPECT_TRUE(elided.elided);
    EXPECT_EQ(elided.lines, (std::vector<std::string>{Repeat("字", 12),
                                                      Repeat("字", 11) + std::string(kElision)}));
    // A line break reads as a blank; without a measure the text stays as typed.
    EXPECT_EQ(FitText("甲\r\n乙", cell, PaperWidth).lines, std::vector<std::string>{"甲 乙"});
    EXPECT_EQ(FitText(Repeat("字", 30), cell, {}).lines,
              std::vector<std::string>{Repeat("字", 30)});
}

} // namespace
} // namespace varokin::quote
