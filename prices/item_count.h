#pragma once

#include <QString>

// A number of price list items with the word in the form Russian gives it
// after that number: "1 позиция", "2 позиции", "5 позиций", "21 позиция".
QString ItemCountText(qsizetype count);
