// Turns the pages of a menu template into the builder's menus, buttons and titles.
#pragma once

#include "dvd/authoring/dvd_menu.h"
#include "dvd/templates/page_picture.h"

namespace vidomir {

class TDVDBuilder;
class TLvxView;

// Renders the page into the work folder. Nothing for an index outside the pages.
std::optional<TDVDMenu> GetMenu(TLvxView& view, int pageIndex, const TDvdFrame& frame, const QString& workFolder);
// The titles that the page's buttons lead to, each once.
TDVDTitleDynArray GetTitles(TLvxView& view, int pageIndex);

// Replaces the builder's menus and titles. Without a view the DVD gets one title and no menu.
void SetDvdContent(TDVDBuilder& builder, TLvxView* view, const TDvdFrame& frame, const QString& workFolder);

}  // namespace vidomir
