// The spin edit for a slide's length in seconds.
#pragma once

#include "common/ui/spin_edit.h"
#include "project/document/project_state.h"

namespace vidomir {

class TDurationEdit : public TSpinEdit {
    Q_OBJECT

public:
    explicit TDurationEdit(QWidget* parent = nullptr) : TSpinEdit(parent) {
        setRange(1, TSlide::kMaxDurationSec);
        SetDefaultValue(TSlide::kDefaultDurationSec);
    }
};

}  // namespace vidomir
