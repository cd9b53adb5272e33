/*
 * Defines the application's fonts as accessor functions generated by one macro, each pairing a
 * face with a size.
 */
#include "Scribora/settings-store/AppFonts.hpp"

namespace Scribora::AppFont {

namespace {

constexpr const char* kSemiBold = "OpenSans-SemiBold";
constexpr const char* kRegular = "OpenSans-Regular";

}  // namespace

// The static sits inside the generated function, so a font is created on the first call, not at
// program start, and later calls return the same object. A new size needs an expansion below and a
// declaration in the header.
#define SCRIBORA_APP_FONT(name, face, size)                                     \
    const platform::ui::Font& name() {                                          \
        static const platform::ui::Font font = platform::ui::Font::custom(face, size); \
        return font;                                                            \
    }

SCRIBORA_APP_FONT(semiBold26, kSemiBold, 26)
SCRIBORA_APP_FONT(semiBold18, kSemiBold, 18)
SCRIBORA_APP_FONT(regular16, kRegular, 16)
SCRIBORA_APP_FONT(semiBold16, kSemiBold, 16)
SCRIBORA_APP_FONT(regular14, kRegular, 14)
SCRIBORA_APP_FONT(semiBold14, kSemiBold, 14)
SCRIBORA_APP_FONT(regular12, kRegular, 12)
SCRIBORA_APP_FONT(semiBold12, kSemiBold, 12)
SCRIBORA_APP_FONT(regular11, kRegular, 11)
SCRIBORA_APP_FONT(semiBold11, kSemiBold, 11)
SCRIBORA_APP_FONT(semiBold12Alternate, kSemiBold, 12)

#undef SCRIBORA_APP_FONT

}  // namespace Scribora::AppFont
