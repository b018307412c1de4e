/*
 * Initialises fontconfig where QUILLBY_FONTCONFIG is defined, and otherwise does nothing.
 */
#include "gui/font_configuration.h"

#if defined(QUILLBY_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

void load_font_configuration()
{
#if defined(QUILLBY_FONTCONFIG)
    FcInit();
#endif
}
