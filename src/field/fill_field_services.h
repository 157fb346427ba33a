// Puts the field's services into the table the layers below it call.
#pragma once

// Fills fieldServices; the game's start-up calls it once, the tests before each test.
void FillFieldServices();
