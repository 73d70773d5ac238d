<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LessonMaker</name>
    <message>
        <source>The catalogue cannot be read, so no lesson can be changed in it: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list ends here: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels); save it smaller or as a JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 is damaged or is not a picture (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make a JPEG of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 is cut off: %2; copy it again from where it came from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of the lessons lexmoor-lesson made cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of the lessons lexmoor-lesson made, &apos;%1&apos;, is damaged (%2). Move it away to go on: the lessons made so far then count as lessons lexmoor-lesson did not make, whose files it leaves alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson needs a title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title holds a control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a lesson titled &quot;%1&quot; already (entry %2 of the catalogue): choose another title, or give --replace to make it again from the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; (entry %2 of the catalogue) %3 and is not replaced: take it out of the list with lexmoor-lesson remove first, or choose another title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 lies too deep for the lesson&apos;s file names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New lesson &quot;%1&quot;: %2, %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replaces the lesson of that title made before: entry %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>listed last in the home window: entry %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words.txt names the words of some pictures (&quot;word = file&quot; lines only); the other pictures keep the words of their names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words.txt chooses the words and their order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture %1 (%2, fitted into 600 x 400 as a JPEG) -&gt; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture %1 (%2, taken as it is) -&gt; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound %1 (recorded) -&gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound spoken by %1 -&gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 word has no recorded mp3, and speaking them needs flite (or espeak-ng) and lame, which are not installed. Install the Debian packages flite and lame (apt-get install flite lame), or put an mp3 named after each word beside its picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 words have no recorded mp3, and speaking them needs flite (or espeak-ng) and lame, which are not installed. Install the Debian packages flite and lame (apt-get install flite lame), or put an mp3 named after each word beside its picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound %1 of &quot;%2&quot; does not play: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson cannot be made: 1 problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson cannot be made: %1 problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made the lesson again, in the place of the one made before. Check the pack with lexmoor-check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made the lesson. Check the pack with lexmoor-check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lesson is titled &quot;%1&quot;; lexmoor-lesson list shows the titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lesson is missing from the list that was only taken out of it: nothing was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the lesson &quot;%1&quot; back in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the folder &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled: nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make the folder &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Took away data\%1, which an earlier run of lexmoor-lesson left unfinished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shares its folder data\%1 with the lesson &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has a folder data\%1 that is no longer its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>came with the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>was not made by lexmoor-lesson here (it came with a pack, was made by hand, or by a version of lexmoor-lesson before the list of made lessons)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The child was at word %1 of this lesson, which now has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no lesson file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; (%2) %3: it is taken out of the list, and its files stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2) and its files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2); its files could not all be deleted, the next run takes them away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The child was on this lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was changed into a link since it was looked up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was changed while it was opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where it lies cannot be told (is /proc mounted?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it lies outside the program folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the next start opens the first lesson (%2) at its first word.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: lexmoor-lesson review [--words N] [FOLDER]

Makes a lesson titled &quot;复习&quot; of the N words (default 16) the child missed most
often at the first answer of a quiz in the last 14 days, then those seen
longest ago, as the learning record tells; fewer only when the child has seen
fewer, and it says so. Their pictures and sounds are copied into the lesson&apos;s
own folder. Run again, it refreshes that lesson. With no record or nothing
missed it says so and writes nothing.

FOLDER is the program folder (default: the folder lexmoor-lesson stands in).
Exit status: 0 done, 1 failed (nothing written), 2 bad usage.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--words needs a number from 1 to 200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one FOLDER at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left out %1: %2 no longer holds it at that place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left out %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue&apos;s lesson &quot;%1&quot; (%2) %3, and review refreshes only a review lesson it made. Give that lesson another title first, or take it out of the list with lexmoor-lesson remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left out %1: its picture is no .bmp, .jpg or .jpeg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the missed words has a picture the program loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No learning record yet (%1): there is nothing to review. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No word was missed at the first answer in the last %1 days: there is nothing to review. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the missed words is in its lesson any more. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson has %1, not %2: the record knows no other word the child has seen that its lesson still holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshed the lesson &quot;%1&quot;: %2, %3:%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made the lesson &quot;%1&quot;: %2, %3:%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the pack with lexmoor-check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the name is no UTF-8 text (a zip made on a Chinese Windows leaves names so); rename the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a second picture of the word &quot;%2&quot;; %3 is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no English word in the name; rename it (such as apple%2), or name the word in words.txt (apple = %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not in words.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two pictures for the word &quot;%1&quot;: %2 and %3; keep one of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words.txt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words.txt names &quot;%1&quot;, but there is no picture %2 in %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two pictures for the word &quot;%1&quot;: %2 and %3 (by words.txt); keep one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words.txt names no words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: neither a picture nor an mp3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No picture in %1 is named after an English word: name each after its word, such as apple.jpg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no pictures in %1: name each after its word, such as apple.jpg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no word of the lesson has its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flite (voice %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng (flite, the clearer voice, is not installed: apt-get install flite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make a folder in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make the folder &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace the folder &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot unpack %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a broken SVGZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 refers to %2 outside itself; an SVG picture must hold everything it shows (save it again with its pictures embedded)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no SVG drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no English word (letters, with single spaces, hyphens or apostrophes between them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: lexmoor-lesson new --title TITLE --from DIR [--replace] [--dry-run] [FOLDER]
       lexmoor-lesson remove TITLE [FOLDER]
       lexmoor-lesson list [FOLDER]
       lexmoor-lesson review [--words N] [FOLDER]   (see review --help)

new     makes a lesson from DIR, a folder of pictures named after their words
        (apple.jpg gives &quot;apple&quot;, ice cream.png gives &quot;ice cream&quot;), in file-name
        order. A words.txt in DIR of one word a line chooses the words and
        their order (&quot;apple = 苹果.jpg&quot; names the word of a picture named
        otherwise); one of &quot;apple = 苹果.jpg&quot; lines alone only names those
        pictures&apos; words, and every other picture is taken too. A word is English
        letters, with spaces, hyphens or apostrophes between them; other names
        and copies such as &quot;apple (1).png&quot; are left out, and said so. A recorded
        apple.mp3 beside apple.jpg is used as it is; other words are spoken by
        flite (espeak-ng without it) and lame. Pictures of any kind, SVG
        drawings too, are fitted into 600 x 400. The lesson goes into a new
        folder data\&lt;n&gt;\ and is listed last in the home window. Every problem
        of DIR is listed before anything is written; with any, nothing is.
        --replace makes a lesson of a title made before again, in its place.
        --dry-run shows what it would do and writes nothing.
remove  takes the lesson titled TITLE out of the list, and deletes its folder
        when lexmoor-lesson made it for that lesson (its made-lessons.json says
        so) and no other lesson uses it; any other lesson only leaves the list,
        and its files stay. When the child was on it, the next start opens the
        first lesson. A folder number is never given to a second lesson.
list    prints the lessons of the catalogue with their word counts.

FOLDER is the program folder, used as it is. Without it the tool works where the
program does: in the folder lexmoor-lesson stands in or, where that cannot be
written (an installed program), in the user&apos;s folder ~/.local/share/lexmoor/
laid over it; the first lesson made there starts from a copy of the shipped
catalogue. Nothing is ever written into the installed package&apos;s folder.
Exit status: 0 done, 1 failed (nothing written), 2 bad usage.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a command is needed: new, remove or list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new needs --title TITLE and --from DIR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove needs the TITLE of the lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lesson goes into your own folder %1, which the program reads over %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackCheck</name>
    <message>
        <source>word %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word %1 &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no &lt;pic&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no &lt;mp3&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture file is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the sound file is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the sound does not decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture is no .bmp, .jpg or .jpeg, the kinds the program loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture does not decode as its extension says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the catalogue cannot be read: the home window lists no lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the title of lesson %1 is not plain text: the home list ends before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 is not a lesson (a comment or text there takes a place): the home list ends before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lesson %1 of the catalogue: the path of its file is refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lesson %1 of the catalogue: its file is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the lesson file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the lesson has no words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no name: the trainer shows no word (no error box)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 is not a word: a comment or text under the root takes a word&apos;s place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its name is not plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture&apos;s path matches several files once letter case is ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture&apos;s path is refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the sound&apos;s path matches several files once letter case is ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the sound&apos;s path is refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the progress file cannot be read: the trainer starts with an error box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the progress file names a lesson that cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the progress file names word %1 of a lesson of %2 words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the progress file names a quiz after word %1, on words its lesson of %2 words does not have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the progress file&apos;s mode &apos;%1&apos; is neither &apos;%2&apos; (words) nor &apos;%3&apos; (quiz): the trainer shows only its exit picture (no error box)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the nickname file cannot be read: the lobby opens with an error box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls is cut off: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture is cut off: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls does not load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of lessons (data\1\part.xml) is damaged: put back a whole copy of it. In your own folder, deleting it starts again from the lessons that came with the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make this lesson again from its pictures, or take it out of the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the file back whole, or make the lesson again from its pictures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the progress file (data\1\start.xml): the next start opens the first lesson.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the nickname file (data\name.xml): the program makes it again at its next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the program&apos;s own pictures is missing or damaged: install the program again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3 checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lesson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lessons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no problems, every lesson will open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the lesson pack in %1 with the user&apos;s folder %2 laid over it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the lesson pack in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lessons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not in the home list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: lexmoor-check [--json] [FOLDER]

Checks the Lexmoor lesson pack in FOLDER as the program reads it. Without FOLDER
it checks what the program sees: the folder lexmoor-check stands in or, where
that cannot be written (an installed program), the user&apos;s folder
~/.local/share/lexmoor/ laid over it, and says which of the two each problem&apos;s
file comes from. It reads the catalogue, every lesson, picture and
sound, the progress file and the nickname file. Lists each problem with its
file, line and the text of the box the program would show, then each lesson
with its words and quizzes.

  --json   print the same as one JSON document

Exit status: 0 no problems, 1 problems found, 2 bad usage.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one FOLDER at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackTools</name>
    <message>
        <source>no quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quiz after word %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quizzes after words %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 belongs to the installed package lexmoor, and nothing is written into it: the package&apos;s files stay as it installed them. Lessons are made for a user: run the command as the user whose child uses Lexmoor (without sudo), and the lessons go to ~/.local/share/lexmoor/ in that user&apos;s home (or $XDG_DATA_HOME/lexmoor/), which the program reads as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be written, and with neither HOME nor XDG_DATA_HOME set there is no user&apos;s folder to write to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its data stops early, after %1 bytes: part of it would show grey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its data is damaged at byte %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordReport</name>
    <message>
        <source>exit status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page is written to %1, but xdg-open could not start to show it: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page is written to %1, but xdg-open could not show it (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The learning record %1 was written by a newer Lexmoor (record version %2); this report reads version %3. Update lexmoor-report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The learning record %1 is of version %2, which no Lexmoor writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the learning record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program would not use its learning record: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither XDG_CACHE_HOME nor HOME names a folder for the page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: it is no regular file. Give a regular file or a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: lexmoor-report [--json | --html FILE | --open] [FOLDER | RECORD]

Reads the learning record the program keeps (learning.sqlite, beside the
progress file) without changing it, and tells what a child did: the days
played and the minutes of each of the last 14 days, the words seen, the quiz
questions asked and how many were right at the first answer, and the words
to review (missed at the first answer most often lately).

  --json       print one JSON document instead
  --html FILE  write a web page with charts and the pictures of the words to
               review; it needs nothing beside it. FILE is a regular file or
               a new name
  --open       write that page into ~/.cache/lexmoor and open it in the
               browser

FOLDER is the program folder (default: the folder lexmoor-report stands in);
RECORD is a learning.sqlite file, read with the lessons of that default folder.
Exit status: 0 done, 1 failed (also when the browser could not be started),
2 bad usage.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one of --json, --html and --open at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--html needs a FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one FOLDER or RECORD at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report is at %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
