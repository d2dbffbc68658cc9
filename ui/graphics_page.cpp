#include "ui/graphics_page.h"

namespace lk {}  // namespace lk
