// The two pages that the slide editor and the DVD wizard begin with: choosing a template, and editing it.
#pragma once

#include <QObject>

#include "dvd/templates/template_library.h"

class QWidget;

namespace vidomir {

class TPageEditor;
class TTemplateViewer;

// Adds the thumbnail list "ViewerMenu" and the page editor to the layouts of the window's two sheets, and runs
// the template commands with their questions and messages. The window keeps the buttons and the navigation.
class TTemplatePages : public QObject {
    Q_OBJECT

public:
    TTemplatePages(TTemplateKind kind, TTemplateSubject subject, QWidget& templateSheet, QWidget& editorSheet);

    const TTemplateLibrary& Library() const { return FLibrary; }
    TLvxView& View() const;
    // Of the loaded or last saved template; empty before that and for a DVD without a menu.
    const QString& TemplateName() const { return FTemplateName; }

    // Refills the list and selects the first template.
    void UpdateTemplatesList();

    // Failed: nothing is selected, or the user has been told why the template did not load.
    enum class TChoice { Loaded, NoMenu, Failed };
    // Loads the selected template into the editor.
    TChoice OpenSelected();
    // For the moment after the editor's sheet is shown.
    void FocusEditor();

    void SaveAsTemplate();
    // Whether the selected template is one of the user's.
    bool CanDeleteSelected() const;
    void DeleteSelected();

signals:
    void SelectionChanged();
    // A double click on a thumbnail, which stands for "Далее".
    void Activated();

private:
    QWidget* Window() const;
    bool MayReplace(const QString& name) const;

    TTemplateLibrary FLibrary;
    TTemplateSubject FSubject;
    QString FTemplateName;
    // Owned by the sheets.
    TTemplateViewer* FViewer;
    TPageEditor* FEditor;
};

}  // namespace vidomir
