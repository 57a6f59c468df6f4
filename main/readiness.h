#pragma once
// Tells a supervisor that asked for it (the notify protocol of service managers: a datagram
// socket named in NOTIFY_SOCKET) that the program is up: its first window is shown and a request
// to end is handled in order. Nothing happens without NOTIFY_SOCKET.
namespace program {

void AnnounceReadiness();

}  // namespace program
