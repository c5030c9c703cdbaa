// The two pages that the slide editor and the DVD wizard begin with: choosing a template, and editing it.
#pragma once

#include <QObject>
#include <optional>

#include "common/job.h"
#include "common/ui/wait_cursor.h"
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

    // Failed: nothing is selected, or the user has been told why the template did not load. Loading: the
    // template is read on a worker while the window answers, and Opened tells how it ended.
    enum class TChoice { Loaded, NoMenu, Failed, Loading };
    // Loads the selected template into the editor.
    TChoice OpenSelected();
    bool Loading() const { return FWaiting.has_value(); }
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
    // After OpenSelected() answered Loading: Loaded or Failed.
    void Opened(vidomir::TTemplatePages::TChoice choice);

private:
    QWidget* Window() const;
    bool MayReplace(const QString& name) const;
    void TakeTemplate(TUnpackedTemplate unpacked);
    void ShowTemplate(const QString& fileName);

    TTemplateLibrary FLibrary;
    TTemplateSubject FSubject;
    QString FTemplateName;
    // Owned by the sheets.
    TTemplateViewer* FViewer;
    TPageEditor* FEditor;
    std::optional<TWaitCursor> FWaiting;
    // They read the library's folders and the view's pictures, so they go first: the one unpacks a template,
    // the other decodes the pictures that its page showed without.
    TJob FLoader;
    TJob FDecoder;
};

}  // namespace vidomir
