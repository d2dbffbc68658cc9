#include "ui/controls_page.h"

namespace lk {}  // namespace lk
