#pragma once
// Memory the editor holds back while there is plenty, to give to a command
// that may run memory short. Such a command grows until an allocation fails,
// and what it must still do then (grey the window while it runs, tell the
// user why it stopped) needs memory of its own: some of the toolkit's steps
// cannot fail gracefully, and an allocation that fails inside them ends the
// editor. With the reserve given back first, those steps always find it,
// however close to a limit the editor stood when the command began.
//
// A second reserve serves the toolkit's steps that run while the command
// holds nearly all the memory left: the window's repaints (the progress, a
// window uncovered or resized meanwhile) and the picture encoder, which
// copies each row it writes and ends the editor when a copy fails. It stays
// held while the command runs, so that the command's own memory never takes
// it, is lent to each such step, and is given back with the command's once
// the command has let go of its memory.
//
// The canvas's input and its paints are lent the second reserve too (see
// ViewMouseHold): memory is checked before such a step begins, by the
// reserve being had, and the step runs in it; one that cannot have it is
// refused whole, and a paint refused is made again once memory is back.
// No failed allocation is caught after the fact: the toolkit's frames run
// no clean-ups, so a failure inside them cannot be survived. What the
// design covers is a step that fits in what it was lent. It does not cover
// an allocation the toolkit makes and fails outside such a step (another
// widget's paint, a timer of its own), nor a step that needs more than it
// was lent: either ends the editor.
#include "canvas/lookpictures.h"

#include <cstddef>

namespace memoryreserve {

// Enough for the toolkit to grey the window (it builds an object for every
// widget the first time each is disabled, about 100 KB) and to show a
// message box, with room to spare.
constexpr std::size_t size = std::size_t(4) << 20;

// One heap for the whole process. The C library gives each thread that
// allocates a heap of its own and reserves 64 MB of addresses for it, at a
// moment none of our code chooses: under a limit on addresses (`ulimit -v`)
// a command then runs short or not by when the toolkit's threads happened
// to allocate, and what the editor maps says little of what it uses. With
// one heap it maps what it uses, and what a command asks for beforehand is
// what it finds. Called first in main(), before any thread starts; the
// editor's work runs on one thread.
void oneHeap();

// The threads Qt converts and scales large pictures on, started here once,
// each with a stack such work fits in, and kept for the whole run. Left to
// Qt, each would map a stack of 8 MB the next time a picture is converted
// and unmap it after 30 idle seconds, at moments none of our code chooses;
// and a thread that cannot be started under a limit leaves its part of the
// picture undone and the editor waiting for it for ever. Started, they are
// handed such work without any thread being started again. Called once at
// start-up, while memory is plentiful.
void fixedThreads();

// Takes the reserves that are not held; false when memory is already too
// short for them (they are tried again at the next call).
bool keep();
// Gives the command's reserve back, so that its addresses can be mapped anew.
void giveBack();

// Whether the process may still grow by `bytes` besides what it holds and
// holds back: under an address-space limit, whether that many addresses are
// left. Asked before a command lets go of anything it cannot take back.
// Maps nothing and allocates nothing on the heap.
bool roomFor(std::size_t bytes);

// The addresses left under the process's limit (`ulimit -v`) besides what
// it maps, in bytes; negative without a limit. Read without allocating.
qint64 addressesLeft();

// Gives the command's reserve back for as long as it lives, and takes both
// again once the command has let go of its own memory. Meanwhile the canvas
// makes no picture of its own: a repaint draws what it has not kept.
class Spent
{
public:
    Spent() { giveBack(); }
    ~Spent() { keep(); }
    Spent(const Spent &) = delete;
    Spent &operator=(const Spent &) = delete;

private:
    lookpictures::NoneMade none;
};

// The reserve lent to the toolkit's steps, what a repaint can add while a
// command runs: a window's backing store as large as the largest screen
// (the window maximised meanwhile), Qt's picture cache filled to its limit
// (the style fills it as it paints; the canvas keeps its pictures apart and
// makes none meanwhile), and the small steps of a repaint or an encoding
// (regions, glyphs, events, the encoder's own state) as much again as the
// command's.
std::size_t lentSize();

namespace detail {
// Gives the lent reserve back, taking it first when it is not held; false
// when it cannot be had. Lent already, a step running within another
// shares its loan, and a loan held between events (see Loan) is granted
// again only while what it lent is still free.
bool lendOut(bool step);
// Ends one loan: the last takes the lent reserve again.
void takeBack(bool step);
} // namespace detail

// Runs `step` with the lent reserve given back, and takes the reserve again
// afterwards. Runs nothing and returns false when the reserve cannot be had:
// memory is then too short for the step. A template, so that lending
// allocates nothing where memory is shortest.
template <typename Step>
bool lend(Step &&step)
{
    if (!detail::lendOut(true))
        return false;
    // Taken again however the step ends.
    struct Again
    {
        ~Again() { detail::takeBack(true); }
    } again;
    step();
    return true;
}

// The lent reserve given back for as long as it lives, across events: a
// click's press borrows it, and its release runs in what the press
// borrowed. Each step lent meanwhile (a drag's move, a repaint) runs only
// while the loan's whole size is still free; the reserve is taken again
// once the last loan goes.
class Loan
{
public:
    Loan() : had(detail::lendOut(false)) {}
    ~Loan()
    {
        if (had)
            detail::takeBack(false);
    }
    Loan(const Loan &) = delete;
    Loan &operator=(const Loan &) = delete;

    // Whether the reserve could be had when the loan began.
    bool granted() const { return had; }

private:
    const bool had;
};

// Gives the lent reserve back as well, once the command has let go of what
// it held: what it does last (tell the user, the window repainting around
// the message) finds all the memory held back.
void giveBackAll();

} // namespace memoryreserve
