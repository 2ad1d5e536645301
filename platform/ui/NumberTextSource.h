// A box that holds a number typed the Italian way: the data exchange takes its text through the
// box, which reads it once for the whole program (a text that is no number comes as typed).
#pragma once

#include <QString>

class NumberTextSource
{
public:
    virtual ~NumberTextSource() = default;
    // The box's text as its member keeps it; false when the box holds no number text now (a
    // number box holding a text it refuses then gives its member nothing).
    virtual bool NumberText(QString* pText) const = 0;
};
