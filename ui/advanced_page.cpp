#include "ui/advanced_page.h"

namespace lk {}  // namespace lk
