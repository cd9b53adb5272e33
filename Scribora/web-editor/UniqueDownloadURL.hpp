#pragma once

namespace platform::foundation {
class URL;
}

namespace Scribora {

// `url` when no file is there yet; otherwise the first free one of
// "name (2).ext", "name (3).ext", ... in the same folder.
platform::foundation::URL uniqueDownloadURL(const platform::foundation::URL& url);

}  // namespace Scribora
