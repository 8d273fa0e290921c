#pragma once

// The windows whose redraw is measured, each shown on screen and ready to redraw one month.

#include <memory>
#include <string_view>

namespace bench {

enum class Subject { Calendar, CalendarWidget, Empty };

constexpr Subject kSubjects[] = {Subject::Calendar, Subject::CalendarWidget, Subject::Empty};

std::string_view nameOf(Subject subject);

class Redraw {
public:
    virtual ~Redraw() = default;
    // The next month of the year, through the path a user's choice takes, then a synchronous
    // repaint of the month's grid. The empty window, which has no month, only repaints.
    virtual void next() = 0;
};

std::unique_ptr<Redraw> makeRedraw(Subject subject);

} // namespace bench
