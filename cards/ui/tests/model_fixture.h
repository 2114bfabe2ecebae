// A card manager model over a store of its own in a fresh folder, every message recorded.
#pragma once

#include "cards/card_store.h"
#include "cards/ui/card_manager_model.h"
#include "platform/messages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace varokin::cardui::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("varokin-cardui-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline cards::CardRecord Card(std::string name, int sex = 0, std::string company = {}) {
    cards::CardRecord card;
    card.Name = std::move(name);
    card.Sex = sex;
    card.Company = std::move(company);
    return card;
}

// 我的名片: 张三, 李娜 (female); 客户: 王五, 张三, 阿强; 空组: nothing.
inline cards::CardBook SampleBook(UiScript script = UiScript::Simplified) {
    cards::CardBook book(script);
    const auto add = [&book](std::size_t g, cards::CardRecord card) {
        book.AddCard(g, std::make_unique<cards::CardRecord>(std::move(card)));
    };
    add(0, Card("张三", 0, "北京印刷厂"));
    add(0, Card("李娜", 1, "上海纸业"));
    book.AddGroup("客户");
    add(1, Card("王五", 0, "广州彩印"));
    add(1, Card("张三", 0, "深圳包装"));
    add(1, Card("阿强", 0, "北京装订"));
    book.AddGroup("空组");
    return book;
}

class ModelTest : public ::testing::Test {
protected:
    CardManagerSetup Setup(UiScript script = UiScript::Simplified) const {
        return {cards::StorePathIn(folder.Path(), script), folder.Path() / "backup", script};
    }
    // Writes the sample book as the store, then opens a model on it.
    void OpenSample() {
        ASSERT_EQ(cards::SaveCardStore(SampleBook(), Setup().storePath), cards::CardFileStatus::Ok);
        model = std::make_unique<CardManagerModel>(Setup());
        model->Open();
        recorder.Clear();
    }
    // The texts of the top-level items, or of one item's children.
    std::vector<std::string> RootTexts() const {
        std::vector<std::string> texts;
        for (const auto& root : model->Tree().Roots())
            texts.push_back(root->text);
        return texts;
    }
    std::vector<std::string> ChildTexts(std::size_t root) const {
        std::vector<std::string> texts;
        for (const auto& child : model->Tree().Roots()[root]->children)
            texts.push_back(child->text);
        return texts;
    }
    TreeNode* Root(std::size_t i) const { return model->Tree().Roots()[i].get(); }
    TreeNode* Child(std::size_t root, std::size_t i) const {
        return model->Tree().Roots()[root]->children[i].get();
    }
    // The visible buttons among the ones that come and go with the panels.
    std::vector<int> PanelButtons() const {
        std::vector<int> shown;
        for (int b : {kBtnShowList, kBtnAddCard, kBtnDeleteCard, kBtnModifyCard, kBtnListPrint,
                      kBtnCardPrint, kBtnPrintThisCard, kBtnMemo, kBtnSaveNew, kBtnCancelForm,
                      kBtnShowCardView, kBtnSaveModified})
            if (model->ButtonVisible(b))
                shown.push_back(b);
        return shown;
    }

    ScratchFolder folder;
    MessageRecorder recorder;
    std::unique_ptr<CardManagerModel> model;
};

} // namespace varokin::cardui::testing
