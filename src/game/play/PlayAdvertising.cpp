/*
 * Keeps the one pointer through which callers reach the advertising service; a null falls back to
 * nullService.
 */
#include "game/play/PlayAdvertising.h"

namespace dg {
namespace {
NullPlayAdvertising nullService;
PlayAdvertising* service = &nullService;
}  // namespace

PlayAdvertising& PlayAdvertising::Service() {
    return *service;
}

void PlayAdvertising::SetService(PlayAdvertising* s) {
    service = s ? s : &nullService;
}

}  // namespace dg
