// The XML record over arbitrary bytes. Input layout: one byte n, then n bytes of paths separated
// by "|", then the document text. Every query and edit must stay inside its buffers.
#include "common/xml_rec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSteps = 64;
// Two rounds of the eight kinds of edit. Inputs with hundreds of paths cost a hundred times a
// short one and reach nothing more; cutting them off keeps the run fast enough to go deep.
constexpr std::size_t kMaxPaths = 16;

std::vector<std::string> SplitPaths(const std::string& text) {
    std::vector<std::string> paths;
    size_t begin = 0;
    while (begin <= text.size() && paths.size() < kMaxPaths) {
        const size_t bar = text.find('|', begin);
        paths.push_back(
            text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
        if (bar == std::string::npos)
            break;
        begin = bar + 1;
    }
    return paths;
}

// Every match of the path is visited; the whole document is parsed again only for the first
// match, since parsing it once per match made each input cost as much as dozens.
void Walk(L_CXmlRec& rec, const std::string& path) {
    ZdcString value;
    ZdcString attributes;
    int steps = 0;
    for (int i = rec.FindFirst(path.c_str(), value, attributes); i >= 0 && steps < kMaxSteps;
         i = rec.FindNext(value, attributes), ++steps) {
        ZdcString whole;
        rec.GetWholeNode(whole);
        L_CXmlRec inner(whole);
        ZdcString innerValue;
        inner.FindFirst(path.c_str(), innerValue);
        rec.GetNodePath(i);
        ZdcString byName;
        rec.GetNodePathByName(path.c_str(), byName, i);
        if (steps == 0) {
            L_CXmlRec again(rec.Value());
            again.FindFirst(byName, innerValue);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t pathBytes = std::min<size_t>(data[0], size - 1);
    const std::string pathText(reinterpret_cast<const char*>(data + 1), pathBytes);
    // A byte count of 0 would mean "up to the 0", so an empty document stays a fresh string.
    ZdcString text;
    const size_t textBytes = size - 1 - pathBytes;
    if (textBytes > 0)
        text.Assign(data + 1 + pathBytes, static_cast<int>(textBytes));
    const std::vector<std::string> paths = SplitPaths(pathText);

    L_CXmlRec rec(text);
    for (const std::string& path : paths)
        Walk(rec, path);

    ZdcString message;
    rec.CheckXMLValid(message);
    ZdcString formatted;
    rec.FormatOutPut(formatted);
    for (int i = 0; i < rec.NodeCount() && i < kMaxSteps; ++i) {
        rec.Position(i);
        ZdcString name, value, attributes;
        rec.GetItem(name, value, attributes);
        rec.Position(i);
        rec.Child();
        rec.Parent();
    }
    rec.Root();
    rec.Last();
    rec.First();
    rec.Next();
    rec.Prev();

    // Edits on copies, one kind per path.
    int k = 0;
    for (const std::string& path : paths) {
        L_CXmlRec edit(rec);
        const ZdcString xml(path.c_str());
        switch (k++ % 8) {
        case 0:
            edit.Update(path.c_str(), xml);
            break;
        case 1:
            edit.Delete(path.c_str());
            break;
        case 2:
            edit.Append(xml);
            break;
        case 3:
            edit.InsertItem(xml, ZdcString(path.c_str()), ZdcString("LAS::TVI_LAST"));
            break;
        case 4:
            edit.InsertItem(xml, ZdcString("LAS::TVI_ROOT"), ZdcString(path.c_str()));
            break;
        case 5:
            edit.UpdateProperty(xml);
            break;
        case 6:
            edit.UpdateName(xml);
            break;
        default:
            edit.SetPropertyFromName(path.c_str(), xml, 0);
            break;
        }
        edit.Count(path.c_str());
        ZdcString out;
        edit.GetIndicateProperty(path.c_str(), path.c_str(), out);
    }
    return 0;
}
