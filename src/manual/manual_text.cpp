/*
 * Builds the whole manual as one HTML string, with the program's title and version set into the
 * last line. The illustrations are not part of the string: img tags name them as "picture:game",
 * "picture:nw" and so on, and the caller has to register an image under each of these names in the
 * document that shows the page. The text repeats facts that code decides elsewhere, such as the
 * gamepad buttons mapped by padTarget(), the three output-free facts of scoring, and the menu's
 * entries. A change to such behaviour therefore needs a matching change in the wording here.
 */
#include "manual_text.h"

#include "shell/titles.h"
#include "version.h"

namespace vq::manual {

// Joins two raw literals around the title, a space and the version, so the footer follows those
// constants without an edit here. kVersion is handed over with its length and so need not end in a
// null character. Both constants are read as Latin-1, one byte for each character, so a character
// outside that set would come out wrong in the footer.
QString manualHtml() {
    // In the raw literal, quotes and line breaks stand as they are, but a closing parenthesis
    // directly followed by a double quote would end it early. Dashes and dots outside ASCII are
    // written as entities. Layout relies on tables and simple attributes, since Qt's rich text
    // understands only a subset of HTML. In the buttons table, the picture's rowspan of 5 covers
    // the four described rows and the empty last one, so adding a row means raising it.
    return QStringLiteral(R"(
<html><body style="color:#1d4a4f; font-family:'Liberation Sans','Arial',sans-serif; font-size:14px">

<h1 align="center" style="color:#17585e">Vurtle Quimp</h1>
<p align="center"><b>Kestrano pocket game with clock &mdash; the illustrated manual</b></p>
<p align="center"><img src="picture:game"></p>
<p align="center"><i>Game A under way: 53 points, one miss, the vurtle guarding the upper-right ramp.</i></p>

<h2>What it is about</h2>
<p>Quimps roll down the four ramps of the little screen, one step at a time.
The vurtle stands at the foot of the ramps, one hand out. Put that hand where
a quimp rolls off and the vurtle catches it: one point. Let it fall and it is
a miss.</p>

<h2>Moving the vurtle</h2>
<p>Four keys, one for each ramp end. Each press moves the vurtle once; the pad
of that corner goes down while the key is held.</p>
<table align="center" cellspacing="8">
<tr><td align="center"><img src="picture:nw"><br><b>Q</b> &mdash; upper left</td>
    <td align="center"><img src="picture:ne"><br><b>P</b> &mdash; upper right</td></tr>
<tr><td align="center"><img src="picture:sw"><br><b>A</b> &mdash; lower left</td>
    <td align="center"><img src="picture:se"><br><b>L</b> &mdash; lower right</td></tr>
</table>
<p>Other letters suit you better? Right-click the console and choose
<b>Keys settings</b>: pick a letter for each corner and press ACCEPT. Two
corners with the same letter turn red, and ACCEPT waits until they differ.</p>
<p>A gamepad plays too, while the console has the keyboard: the shoulder
buttons are the upper corners and the triggers the lower ones, left and
right as on the console. Held the other way, the pad's D-pad up and left are
the upper and lower left, its top and right face buttons (Y and B on an Xbox
pad) the upper and lower right. <b>Start</b> is GAME A, <b>Back</b> GAME B,
and the left face button (X) TIME.</p>

<h2>The two games</h2>
<table cellspacing="6">
<tr><td valign="top"><b>GAME&nbsp;A</b></td>
    <td>One ramp is left empty, and the quimps come slowly. After every miss
    another ramp may be the empty one. Hold the button to see the best Game A
    score; let go to start.</td></tr>
<tr><td valign="top"><b>GAME&nbsp;B</b></td>
    <td>All four ramps, and faster. Hold for the best Game B score, let go to
    start.</td></tr>
</table>
<p>The quimps speed up as the score climbs towards the next hundred and ease
off a little at 100, 200, 300&hellip; The counter stops at 999.</p>

<h2>Misses, and the alarm bird</h2>
<p>In the top-left corner of the screen sits the alarm bird. During a game it
blinks with the clock: five seconds there, five seconds gone.</p>
<table align="center" cellspacing="8">
<tr><td align="center"><img src="picture:alarm-lit"><br>
        Bird showing: a <b>half miss</b>;<br>the next mark blinks.</td>
    <td align="center"><img src="picture:alarm-dark"><br>
        Bird gone: a <b>whole miss</b>;<br>a mark lights for good.</td></tr>
</table>
<p>A fall looks like this, on the side where the quimp dropped:</p>
<p align="center"><img src="picture:miss"></p>
<p>Three whole misses end the game (two halves make a whole). Reach
<b>200</b> points, or <b>500</b>, with misses on the board and they are
forgiven: the marks flash, and play goes on with none.</p>
<p>After the last miss the screen stays as it was for five minutes, then the
console becomes a clock again. Any button ends that wait at once. A new best
score is remembered for the next time.</p>

<h2>The buttons</h2>
<table cellspacing="8">
<tr><td rowspan="5" valign="top"><img src="picture:buttons"></td>
    <td valign="top"><b>GAME A</b>, <b>GAME B</b> &mdash; hold: best score; let go: play.</td></tr>
<tr><td valign="top"><b>TIME</b> &mdash; let go: the clock; hold: the alarm time.</td></tr>
<tr><td valign="top"><b>ALARM</b> &mdash; not in use on this console.</td></tr>
<tr><td valign="top"><b>ACL</b> &mdash; stops everything and lights the whole screen: a
    fresh start. A game stopped this way does not count for the best score.</td></tr>
<tr><td></td></tr>
</table>

<h2>The clock</h2>
<p align="center"><img src="picture:clock"></p>
<p>The time of day in 12-hour form with AM or PM. The vurtle keeps itself busy
hopping from corner to corner, once a second.</p>

<h2>Around the console</h2>
<ul>
<li>Drag the console anywhere on the desktop by its picture.</li>
<li>Right-click it for the menu: <b>About</b> (F1), <b>Readme</b> (F2),
    <b>What's new</b> (F3), this <b>manual</b> (F4), <b>Reset Hiscores</b>,
    <b>Keys settings</b> and <b>Exit</b> (Esc).</li>
<li>Rest the mouse on a pad or a button to see what it does.</li>
</ul>

<p align="center" style="color:#7a8a88"><br>Tessivar Software &middot; )") +
           QLatin1StringView(title::kProgram) + QLatin1Char(' ') +
           QLatin1StringView(kVersion.data(), static_cast<qsizetype>(kVersion.size())) +
           QStringLiteral(R"(</p>
</body></html>
)");
}

}  // namespace vq::manual
