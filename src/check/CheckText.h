#pragma once

#include "packtools/Say.h"

namespace packcheck {

// The context of the checker's messages (see packtools/Say.h).
struct PackCheck {
    Q_DECLARE_TR_FUNCTIONS(PackCheck)
};

using packtools::Say;

}  // namespace packcheck
