#include "ui/settings_page.h"

namespace lk {}  // namespace lk
