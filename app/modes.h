#pragma once

// Refill the lists of bands 3 and 4 of Form1 for four bands, or for five and six.
void ComboFill4();
void ComboFill56();
