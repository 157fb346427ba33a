// One field frame per display frame.
#pragma once

void RunFieldFrame();
