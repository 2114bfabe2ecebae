// The print job being priced: what is made, in which size and folio, which services, colours,
// finishing, papers and plates, and the numbers typed on the keypad. The selection grid keeps
// the choices exclusive (one form, one folio, never gold and silver together); the engine reads
// the job and never changes it.
#pragma once

#include "pricing/dimensions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varokin::pricing {

// What is made. Captions: "平装本", "精装本", "骑马订", "单  张".
enum class ProductForm : std::int32_t { Paperback, Hardcover, SaddleStitched, SingleSheet };
inline constexpr int kProductFormCount = 4;

// Size system. Captions: "大度" (price keys "Big..."), "正度" ("Just...").
enum class SizeStandard : std::int32_t { Big, Just };

// Folio index 0..6 = 对开 (2k), 4开, 8开, 12开, 16开, 32开, 64开; see FolioNumber. The index,
// not the grid position, is what the prices are keyed by.
enum class Folio : std::int32_t { K2, K4, K8, K12, K16, K32, K64 };

// Colours front + back of a cover or single sheet: "4+0" .. "6+6".
enum class ColorScheme : std::int32_t {
    C4_0,
    C4_1,
    C4_4,
    C5_0,
    C5_1,
    C5_4,
    C5_5,
    C6_0,
    C6_4,
    C6_5,
    C6_6
};
inline constexpr int kColorSchemeCount = 11;

// Colours of the multicolour inner pages: none, "4+4", "5+5", "6+6".
enum class InnerMultiColors : std::int32_t { None, C4_4, C5_5, C6_6 };
// Colours of the one- or two-colour inner pages: none, "1+1", "2+2".
enum class InnerMonoColors : std::int32_t { None, C1_1, C2_2 };
// Plate making of 1+1 inner pages: "图文制版" (image and text), "文字制版" (text only).
enum class MonoPlateKind : std::int32_t { ImageText, TextOnly };
// Lamination of the cover or sheet: none, "光胶" (gloss), "哑胶" (matt).
enum class Lamination : std::int32_t { None, Gloss, Matt };
// UV coating of a book cover: none, "局部UV" (partial), "满版UV" (full).
enum class UvKind : std::int32_t { None, Partial, Full };
// Binding of paperbacks and hardcovers: none, "有线胶装" (sewn and glued), "无线胶装" (glued).
enum class Binding : std::int32_t { None, SewnGlued, GlueOnly };
// Plate technology: "PS版印刷", "CTP版印刷".
enum class PlateKind : std::int32_t { PS, CTP };
inline constexpr int kPlateKindCount = 2;

// Paper choice indices. -1 means "not chosen"; the calculation refuses anything outside the
// ranges below with the matching "未选择..." message.
inline constexpr std::int32_t kPaperNotChosen = -1;
inline constexpr int kPaperOriginCount = 2; // 0 "进口" (imported), 1 "国产" (domestic)
inline constexpr int kPaperWeightCount =
    12; // 60, 70, 80, 90, 105, 115, 128, 157, 210, 230, 250, 300 g/m²
inline constexpr int kPaperTypeCount = 4; // 0 "铜版", 1 "哑粉", 2 "胶版", 3 "蒙肯"

struct PaperChoice {
    std::int32_t origin = kPaperNotChosen; // 0..1
    std::int32_t weight = kPaperNotChosen; // weight index 0..11
    std::int32_t type = kPaperNotChosen;   // 0..3

    friend bool operator==(const PaperChoice&, const PaperChoice&) = default;
};

// A job as the grid and the keypad leave it. A default-constructed job is a fresh one: nothing
// chosen, every number 0, papers not chosen. An optional enumeration holding a value outside its
// declared range counts as not chosen.
struct JobSpec {
    std::optional<ProductForm> form;
    std::optional<SizeStandard> sizeStandard;
    std::optional<Folio> folio;
    bool doDesign = false;                  // 版式设计
    bool doPlates = false;                  // 制版
    bool doPrinting = false;                // 印刷装订: printing, finishing and materials
    std::optional<ColorScheme> coverColors; // of the cover; of the sheet for a single sheet
    Lamination lamination = Lamination::None;
    bool goldStamping = false;   // 烫金
    bool silverStamping = false; // 烫银; never together with goldStamping
    bool embossing = false;      // 凹凸, books only
    UvKind uv = UvKind::None;    // books only
    bool singleSided = false;    // single sheet: lamination on one side only
    bool sheetFolding = false;   // single sheet: 折页
    InnerMultiColors innerMulti = InnerMultiColors::None;
    InnerMonoColors innerMono = InnerMonoColors::None;
    std::optional<MonoPlateKind> monoPlateKind; // unset counts as 图文制版
    Binding binding = Binding::None;
    PaperChoice coverPaper; // of the sheet for a single sheet
    PaperChoice innerPaper;
    std::optional<PlateKind> plateKind;
    std::int32_t pagesMulti = 0;  // inner pages printed in innerMulti colours (P)
    std::int32_t pagesMono = 0;   // inner pages printed in innerMono colours (P)
    std::int32_t run = 0;         // copies (册) of a book, sheets (份) of a single sheet
    std::int32_t goldArea = 0;    // cm²
    std::int32_t silverArea = 0;  // cm²
    std::int32_t uvArea = 0;      // cm², partial UV
    std::int32_t otherAmount = 0; // 其他项目 in 元
    bool withTax = false;         // 计税

    friend bool operator==(const JobSpec&, const JobSpec&) = default;
};

// True for a single sheet. Every other form, and a job without a form, is priced as a book.
inline bool IsSingleSheet(const JobSpec& job) {
    return job.form == ProductForm::SingleSheet;
}

// Pages of one 对开 sheet, both sides: 2, 4, 8, 12, 16, 32, 64.
int FolioNumber(Folio folio);
// The full area (满版面积, cm² of one page) that limits stamping and partial-UV areas, e.g.
// 598.5 for 大度 16开.
double FullArea(SizeStandard standard, Folio folio);
// Grams per m² of a weight index 0..11; 0 outside.
int PaperWeightGrams(std::int32_t weightIndex);

// Captions as the selection grid shows them. Enumerations with a "none" value give "" for it;
// out-of-range values give "".
std::string_view Caption(ProductForm form);        // "平装本" .. "单  张" (two blanks)
std::string_view Caption(SizeStandard standard);   // "大度", "正度"
std::string_view Caption(Folio folio);             // "对开", " 4", " 8", "12", "16", "32", "64"
std::string_view Caption(ColorScheme scheme);      // "4+0" .. "6+6"
std::string_view Caption(InnerMultiColors colors); // "", "4+4", "5+5", "6+6"
std::string_view Caption(InnerMonoColors colors);  // "", "1+1", "2+2"
std::string_view Caption(MonoPlateKind kind);      // "图文制版", "文字制版"
std::string_view Caption(Lamination lamination);   // "", "光胶", "哑胶"
std::string_view Caption(UvKind uv);               // "", "局部UV", "满版UV"
std::string_view Caption(Binding binding);         // "", "有线胶装", "无线胶装"
std::string_view Caption(PlateKind kind);          // "PS版印刷", "CTP版印刷"
std::string_view PaperOriginCaption(std::int32_t origin); // "进口", "国产"
std::string_view PaperWeightCaption(std::int32_t weight); // "60" .. "300"
std::string_view PaperTypeCaption(std::int32_t type);     // "铜版", "哑粉", "胶版", "蒙肯"

// Words of the job line, the quote sheet and the history file (they differ from the grid).
std::string_view ProductFormName(ProductForm form); // "平装本", "精装本", "骑马钉", "单张"
std::string_view FolioName(Folio folio);            // "对开", "4开", "8开", .. "64开"
std::string_view PaperWeightName(std::int32_t weight); // "60g" .. "300g"

// Order in which the grid lists the folios: 16开, 12开, 32开, 8开, 对开, 4开, 64开.
inline constexpr std::array<Folio, kFolioCount> kGridFolioOrder{
    Folio::K16, Folio::K12, Folio::K32, Folio::K8, Folio::K2, Folio::K4, Folio::K64};

} // namespace varokin::pricing
