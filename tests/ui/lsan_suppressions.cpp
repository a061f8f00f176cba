#include "support/lsan_font_cache.h"
