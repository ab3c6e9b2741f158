#include "poll/version.h"

#include "link/frames.h"
#include "ui/main.h"

void version_handling(std::span<const unsigned char> reply) {
    MainForm->Esr->SetText(accept_version_reply(reply) ? version_code(reply) : "Unknown");
}
