#include "query.h"

unsigned char Bands4 = 0;
unsigned char Bands5 = 0;
unsigned char Bands6 = 0;
ShortString<NominalCapacity> Nominal;
