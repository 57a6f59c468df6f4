#pragma once
// The draw-settings window: the operator edits the five prize items, the draw form, the draw mode,
// the rolling speed and the slogan, saves them to setting.ini and the draw screen takes them at
// once through draw::LoadDrawSettings. What is typed lives only in the controls until a save;
// nothing is validated or reported.
#include <array>
#include <memory>
#include <vector>

#include "app/context.h"
#include "app/drawsettingsfile.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class DrawSettingsWindow;
}
class ExEdit;
class ExRadio;

namespace settings {

class DrawSettingsWindow final : public ExWindow {
    Q_OBJECT
public:
    explicit DrawSettingsWindow(app::Context& ctx);
    ~DrawSettingsWindow() override;

    void onCreated() override { OnDrawSettingsCreated(); }

    void OnDrawSettingsCreated();
    void SaveDrawSettings();
    void ResetDrawSettingsDefaults();
    void ReturnToDrawScreen();
    void ShowDrawSettingsHelp();

private:
    // The four edit boxes of one prize item, in the order of the item keys.
    struct ItemRow {
        ExEdit* name;
        ExEdit* quota;
        ExEdit* perRun;
        ExEdit* prize;
    };
    // A radio group of one page and the value each radio stands for, in the order a save tests
    // them.
    struct Choice {
        ExRadio* radio;
        platform::Gbk value;
    };
    struct ChoiceGroup {
        platform::Gbk app::DrawOptions::*option;
        std::vector<Choice> choices;
    };

    std::array<ItemRow, app::kPrizeItemCount> itemRows() const;
    std::array<ChoiceGroup, 3> choiceGroups() const;
    // Ticks the radio whose value equals the text and unticks the rest of its group; a text that
    // matches no choice changes nothing.
    static void tickMatching(const ChoiceGroup& group, const platform::Gbk& value);
    // Tells the operator that setting.ini could not be written and was left as it was.
    void reportWriteFailure(const platform::Failure& failure);

    app::Context& m_ctx;
    std::unique_ptr<Ui::DrawSettingsWindow> ui;
};

}  // namespace settings
