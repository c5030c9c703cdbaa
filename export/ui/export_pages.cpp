#include "export/ui/export_pages.h"

#include "moc_export_pages.cpp"
