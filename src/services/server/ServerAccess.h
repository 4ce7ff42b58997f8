#pragma once

namespace tallowby::server {

/// Makes the HTTP client trust the configured certificate, and the online watcher watch the configured host.
/// Call it once at start, before any request; `OnlineWatcher::WaitForAnswer` then tells when the status is known.
void OpenServerAccess();

} // namespace tallowby::server
