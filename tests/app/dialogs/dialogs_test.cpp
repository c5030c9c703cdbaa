#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "app/ui/about_form.h"
#include "app/ui/exception_form.h"
#include "app/ui/finish_form.h"
#include "app/ui/settings_form.h"
#include "common/messages.h"
#include "common/paths.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

constexpr const char* kSettingNames[] = {"MaxDurationCapture", "ConvertFPS", "KeyInterval",    "AutoKeyFrame",
                                         "AutoQuality",        "NewMethod",  "ConvertPriority"};

// -1 stands for a missing value.
std::vector<qint64> StoredSettings() {
    std::vector<qint64> values;
    for (const char* name : kSettingNames)
        values.push_back(OpenSettingsSubkey().ReadInteger(name, -1));
    return values;
}

void StoreSettings(const std::vector<qint64>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] >= 0)
            OpenSettingsSubkey().Write(kSettingNames[i], values[i]);
    }
}

void EditSettings(const std::function<void(TFormSet&)>& edit, const QString& button) {
    TFormSet form;
    Show(form);
    edit(form);
    Click(form, button);
    EXPECT_FALSE(form.isVisible());
}

TEST(SettingsDialog, KeepsStoredValuesUntilSaveAndCanResetThem) {
    StoreSettings({30, 25, 100, 5, 0, 2, 1});
    const auto reset = [](TFormSet& form) {
        Screenshot(form, "settings");
        Click(form, "ButtonRecovery");
        EXPECT_FALSE(Child(form, "ButtonRecovery").isEnabled());
    };
    EditSettings(reset, "ButtonCancel");
    EXPECT_THAT(StoredSettings(), ElementsAre(30, 25, 100, 5, 0, 2, 1));
    EditSettings([](TFormSet& form) { Click(form, "CheckBoxQuality"); }, "ButtonSave");
    EXPECT_THAT(StoredSettings(), ElementsAre(30, 25, 100, 1, 1, 1, 1));
    EditSettings(reset, "ButtonSave");
    EXPECT_THAT(StoredSettings(), ElementsAre(60, 12, 200, 0, 0, 0, 3));
}

TEST(SettingsDialog, AnIncompleteSetCountsAsNone) {
    StoreSettings({30, 25, -1, 1, 1, 0, 1});
    EditSettings([](TFormSet& form) { EXPECT_FALSE(Child(form, "ButtonRecovery").isEnabled()); }, "ButtonSave");
    EXPECT_THAT(StoredSettings(), ElementsAre(60, 12, 200, 0, 0, 0, 3));
}

TEST(SettingsDialog, TypedNumbersStayInTheirRanges) {
    const struct {
        const char *Edit, *Typed, *Shown, *Setting;
        int Stored;
    } cases[] = {
        {"EditKKey", "999", "500", "KeyInterval", 500}, {"EditFPS", "2x5", "25", "ConvertFPS", 25},
        {"EditFPS", "10", "12", "ConvertFPS", 12},      {"EditTime", "-0", "0", "MaxDurationCapture", 1},
        {"EditKKey", "", "", "KeyInterval", 200},
    };
    for (const auto& c : cases) {
        const auto type = [&](TFormSet& form) {
            Type(Child(form, c.Edit), c.Typed);
            EXPECT_EQ(Child<QSpinBox>(form, c.Edit).text(), c.Shown);
        };
        EditSettings(type, "ButtonSave");
        EXPECT_EQ(OpenSettingsSubkey().ReadInteger(c.Setting), c.Stored) << c.Typed;
    }
}

TEST(AboutDialog, NamesTheVersionAndLinksToTheSite) {
    TAboutForm form;
    Show(form);
    Screenshot(form, "about");
    EXPECT_EQ(Child<QLabel>(form, "TextLabel3").text(), "Версия: 3.15");
    for (const char* button : {"SiteLabel1", "SiteLabel2", "CloseButton"})
        Click(form, button);
    EXPECT_THAT(OpenedUrls(2), testing::UnorderedElementsAre(QUrl(messages::kMainPage), QUrl(messages::kSupportPage)));
    EXPECT_FALSE(form.isVisible());

    // Without a browser the user is given the address.
    SetOpenerFails(true);
    TAboutForm again;
    Show(again);
    TDialogScript dialogs;
    dialogs.ExpectMessage(messages::kSupportPage);
    Click(again, "SiteLabel2");
    EXPECT_TRUE(WaitUntil([&] { return dialogs.Finished(); }));
}

TEST(FinishDialog, ClosesWithItsButton) {
    TFormFinishConvert form;
    Show(form);
    Screenshot(form, "finish");
    Click(form, "ButtonOk");
    EXPECT_FALSE(form.isVisible());
}

TEST(CrashDialog, NamesTheFormAndTheControlOnlyWhereThereAreSuch) {
    TExceptionForm report;
    const auto lines = [&](const QWidget* form, const QString& unit) {
        report.LoadFromException(std::out_of_range("Ошибка"), form, unit);
        QStringList all = Child<QPlainTextEdit>(report, "MessageMemo").toPlainText().split('\n');
        EXPECT_TRUE(all.takeAt(4).startsWith("OS: "));
        EXPECT_EQ(all.takeLast(), "Пожалуйста опишите ваши действия: ");
        return all;
    };
    QStringList expected{"Видомир",     "Version: 3.15", "Type: out_of_range",
                         "Msg: Ошибка", "UnitMain: std", "UnitProgram: "};
    EXPECT_EQ(lines(nullptr, {}), expected);

    TFormSet form;
    expected.last() += "Main";
    EXPECT_EQ(lines(&form, "Main"), expected << "FormName: FormSet");
    Child(form, "EditFPS").setFocus();
    EXPECT_EQ(lines(&form, "Main"), expected << "ClassName: TSpinEdit"
                                             << "ControlName: EditFPS");
    Show(report);
    Screenshot(report, "crash");
}

}  // namespace
}  // namespace vidomir::test
