#include "app/ui/settings_form.h"

#include <QTime>

#include "common/paths.h"
#include "common/ui/message_box.h"
#include "ui_settings_form.h"

namespace vidomir {
namespace {

constexpr auto kMethodName = "NewMethod";
constexpr auto kPriorityName = "ConvertPriority";
constexpr int kDefaultPriority = 3;

struct TNumberSetting {
    const char* Name;
    TSpinEdit* Ui::FormSet::*Edit;
    int Default;
};
constexpr TNumberSetting kNumbers[] = {{"ConvertFPS", &Ui::FormSet::EditFPS, 12},
                                       {"KeyInterval", &Ui::FormSet::EditKKey, 200},
                                       {"MaxDurationCapture", &Ui::FormSet::EditTime, 60}};

// Off by default.
struct TSwitchSetting {
    const char* Name;
    QCheckBox* Ui::FormSet::*Box;
};
constexpr TSwitchSetting kSwitches[] = {{"AutoKeyFrame", &Ui::FormSet::CheckBoxKeyFrame},
                                        {"AutoQuality", &Ui::FormSet::CheckBoxQuality}};

int Held(qint64 value, int min, int max) {
    return static_cast<int>(std::clamp<qint64>(value, min, max));
}

}  // namespace

TFormSet::TFormSet(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::FormSet>()) {
    FUi->setupUi(this);
    FUi->RadioGroupPriority->hide();
    for (const TNumberSetting& number : kNumbers) {
        TSpinEdit* edit = *FUi.*number.Edit;
        edit->SetDefaultValue(number.Default);
        connect(edit, &QSpinBox::valueChanged, this, &TFormSet::UpdateButton);
    }
    for (const TSwitchSetting& option : kSwitches)
        connect(*FUi.*option.Box, &QCheckBox::toggled, this, &TFormSet::UpdateButton);
    connect(FUi->RadioButtonOldMethod, &QRadioButton::toggled, this, &TFormSet::UpdateButton);
    connect(FUi->ButtonRecovery, &QPushButton::clicked, this, &TFormSet::RestoreDefaults);
    connect(FUi->ButtonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &TFormSet::SaveProgramSettings);

    RestoreDefaults();
    LoadProgramSettings();
    UpdateButton();
}

TFormSet::~TFormSet() = default;

void TFormSet::LoadProgramSettings() {
    const TSettingsKey key = OpenSettingsSubkey();
    // With nothing stored, the clock picks the method; the 2 tells such a pick from the user's own.
    if (!key.ValueExists(kMethodName))
        key.Write(kMethodName, QTime::currentTime().second() % 2 ? 0 : 2);
    else if (key.ReadInteger(kMethodName) != 0)
        FUi->RadioButtonNewMethod->setChecked(true);

    const auto stored = [&](const TNumberSetting& number) { return key.ValueExists(number.Name); };
    if (!key.ValueExists(kPriorityName) || !std::ranges::all_of(kNumbers, stored))
        return;
    FUi->RadioGroupPriority->setCurrentIndex(
        Held(key.ReadInteger(kPriorityName, kDefaultPriority), 0, FUi->RadioGroupPriority->count() - 1));
    for (const TNumberSetting& number : kNumbers) {
        TSpinEdit* edit = *FUi.*number.Edit;
        edit->setValue(Held(key.ReadInteger(number.Name, number.Default), edit->minimum(), edit->maximum()));
    }
    for (const TSwitchSetting& option : kSwitches)
        (*FUi.*option.Box)->setChecked(key.ReadInteger(option.Name) != 0);
}

void TFormSet::SaveProgramSettings() {
    const TSettingsKey key = OpenSettingsSubkey();
    bool stored = key.Write(kPriorityName, FUi->RadioGroupPriority->currentIndex());
    for (const TNumberSetting& number : kNumbers) {
        TSpinEdit* edit = *FUi.*number.Edit;
        edit->interpretText();
        stored &= key.Write(number.Name, edit->value());
    }
    for (const TSwitchSetting& option : kSwitches)
        stored &= key.Write(option.Name, (*FUi.*option.Box)->isChecked() ? 1 : 0);
    stored &= key.Write(kMethodName, FUi->RadioButtonNewMethod->isChecked() ? 1 : 0);
    if (!stored)
        AppMessageBox("Не удалось сохранить настройки.", QMessageBox::Critical);
}

void TFormSet::RestoreDefaults() {
    FUi->RadioGroupPriority->setCurrentIndex(kDefaultPriority);
    for (const TNumberSetting& number : kNumbers)
        (*FUi.*number.Edit)->setValue(number.Default);
    for (const TSwitchSetting& option : kSwitches)
        (*FUi.*option.Box)->setChecked(false);
    FUi->RadioButtonOldMethod->setChecked(true);
}

void TFormSet::UpdateButton() {
    bool changed = !FUi->RadioButtonOldMethod->isChecked();
    for (const TNumberSetting& number : kNumbers)
        changed |= (*FUi.*number.Edit)->value() != number.Default;
    for (const TSwitchSetting& option : kSwitches)
        changed |= (*FUi.*option.Box)->isChecked();
    FUi->ButtonRecovery->setEnabled(changed);
}

}  // namespace vidomir
