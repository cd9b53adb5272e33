#pragma once

#include "platform/ui/Font.hpp"

namespace Scribora::AppFont {

// The application's type scale: its own Open Sans faces by size.
const platform::ui::Font& semiBold26();
const platform::ui::Font& semiBold18();
const platform::ui::Font& regular16();
const platform::ui::Font& semiBold16();
const platform::ui::Font& regular14();
const platform::ui::Font& semiBold14();
const platform::ui::Font& regular12();
const platform::ui::Font& semiBold12();
const platform::ui::Font& regular11();
const platform::ui::Font& semiBold11();
// A second constant of the same face and size as semiBold12.
const platform::ui::Font& semiBold12Alternate();

// The names the views use.
inline const platform::ui::Font& openSansSemiBold26() { return semiBold26(); }
inline const platform::ui::Font& openSansSemiBold18() { return semiBold18(); }
inline const platform::ui::Font& openSansSemiBold16() { return semiBold16(); }
inline const platform::ui::Font& openSansSemiBold14() { return semiBold14(); }
inline const platform::ui::Font& openSansSemiBold12() { return semiBold12(); }
inline const platform::ui::Font& openSansSemiBold11() { return semiBold11(); }
inline const platform::ui::Font& openSansRegular16() { return regular16(); }
inline const platform::ui::Font& openSansRegular14() { return regular14(); }
inline const platform::ui::Font& openSansRegular12() { return regular12(); }
inline const platform::ui::Font& openSansRegular11() { return regular11(); }

}  // namespace Scribora::AppFont
