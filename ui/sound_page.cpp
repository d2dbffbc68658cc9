#include "ui/sound_page.h"

namespace lk {}  // namespace lk
