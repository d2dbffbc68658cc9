#include "ui/languages_page.h"

namespace lk {}  // namespace lk
