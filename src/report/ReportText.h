#pragma once

#include "packtools/Say.h"

namespace recordreport {

// The context of the report's messages (see packtools/Say.h).
struct RecordReport {
    Q_DECLARE_TR_FUNCTIONS(RecordReport)
};

using packtools::Say;

}  // namespace recordreport
