#include "common/ui/skin.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

namespace vidomir {
namespace {

// What a style sheet cannot say.
class TSkinStyle : public QProxyStyle {
public:
    TSkinStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_ComboBox_Popup:
            case SH_EtchDisabledText: return 0;
            default: return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
            case SP_MessageBoxInformation: return Icon("message_information");
            case SP_MessageBoxQuestion: return Icon("message_question");
            case SP_MessageBoxWarning: return Icon("message_warning");
            case SP_MessageBoxCritical: return Icon("message_error");
            default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

// Qt 6 asks for the names of file types, such as "Folder", under the icon provider, and its Russian translation
// still has them under the file dialog.
class TQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        const QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return QTranslator::translate("QFileDialog", sourceText, nullptr, n);
        return text;
    }
};

QPalette SkinPalette() {
    QPalette palette(skin::kSurface, skin::kWindow);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(role, skin::kText);
        palette.setColor(QPalette::Disabled, role, skin::kDisabled);
    }
    palette.setColor(QPalette::Base, skin::kSurface);
    palette.setColor(QPalette::AlternateBase, skin::kWindow);
    palette.setColor(QPalette::Highlight, skin::kSelection);
    palette.setColor(QPalette::Link, skin::kAccentDark);
    palette.setColor(QPalette::PlaceholderText, skin::kMutedText);
    return palette;
}

}  // namespace

void ApplySkin() {
    auto* translator = new TQtTranslator(qApp);
    if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QApplication::setStyle(new TSkinStyle);
    QApplication::setPalette(SkinPalette());
    QFont font("Liberation Sans");
    font.setPointSizeF(10);
    QApplication::setFont(font);

    QFile sheet(":/skin.qss");
    if (sheet.open(QFile::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

QIcon Icon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

}  // namespace vidomir
