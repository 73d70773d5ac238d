<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ChildTools</name>
    <message>
        <source>A child needs a name</source>
        <translation>孩子需要一个名字</translation>
    </message>
    <message>
        <source>The name %1 is too long: %2 bytes at most</source>
        <translation>名字 %1 太长：最多 %2 个字节</translation>
    </message>
    <message>
        <source>A name holds no control character</source>
        <translation>名字里不能有控制字符</translation>
    </message>
    <message>
        <source>A child called %1 is listed already; give another name</source>
        <translation>已经有一个叫 %1 的孩子了；请换一个名字</translation>
    </message>
    <message>
        <source>No child is called %1: no child is listed</source>
        <translation>没有叫 %1 的孩子：还没有添加孩子</translation>
    </message>
    <message>
        <source>No child is called %1; the children are %2</source>
        <translation>没有叫 %1 的孩子；现有的孩子是 %2</translation>
    </message>
    <message>
        <source>No animal is called %1</source>
        <translation>没有叫 %1 的动物</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>无法建立文件夹 %1：%2</translation>
    </message>
    <message>
        <source>the learning record (%1): every day played and every answer, for the report and the review lesson</source>
        <translation>学习记录（%1）：每天学了什么、每一个回答，报告和复习课都靠它</translation>
    </message>
    <message>
        <source>the nickname (%1)</source>
        <translation>昵称（%1）</translation>
    </message>
    <message>
        <source>the place in the lessons (%1)</source>
        <translation>课程里学到的位置（%1）</translation>
    </message>
    <message>
        <source>usage: lexmoor-child add [--animal ANIMAL] NAME [FOLDER]
       lexmoor-child list [FOLDER]
       lexmoor-child rename OLD NEW [FOLDER]
       lexmoor-child remove NAME [FOLDER]

add     lists a child. The first child added takes the progress, nickname and
        learning record that are there as its own; every later one starts at
        the first lesson with files of its own. ANIMAL is the picture the
        child finds itself by: cat, dog, rabbit, bear, duck, fish, frog, lion
        or pig (default: the first no child has).
list    prints the children, in the order the program shows them.
rename  gives a child another name; its files stay its own.
remove  takes a child out of the list and deletes its learning record, its
        nickname and its place.

With two children or more the program asks at its start who plays. A name
taken already is refused.
FOLDER is the program folder, as for lexmoor-lesson: without it the tool works
where the program does.
Exit status: 0 done, 1 failed (nothing changed), 2 bad usage.
</source>
        <translation>用法：lexmoor-child add [--animal 动物] 名字 [FOLDER]
      lexmoor-child list [FOLDER]
      lexmoor-child rename 旧名字 新名字 [FOLDER]
      lexmoor-child remove 名字 [FOLDER]

add     添加一个孩子。第一个添加的孩子拥有现在的进度、昵称和学习记录；以后
        添加的孩子从第一课开始，有自己的文件。动物是孩子认出自己的图片：
        cat、dog、rabbit、bear、duck、fish、frog、lion 或 pig（默认：还没有
        孩子用的第一个）。
list    按程序显示的顺序列出孩子。
rename  给孩子改名；他/她的文件不变。
remove  把孩子从名单上去掉，并删除他/她的学习记录、昵称和学到的位置。

有两个或更多孩子时，程序开始时会先问谁来学习。已经有人用的名字不能再用。
FOLDER 是程序文件夹，和 lexmoor-lesson 一样：不给时，工具在程序工作的地方工作。
退出码：0 完成，1 失败（什么也没改），2 用法不对。
</translation>
    </message>
    <message>
        <source>a command is needed: add, list, rename or remove</source>
        <translation>需要一个命令：add、list、rename 或 remove</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>未知命令 %1</translation>
    </message>
    <message>
        <source>--animal needs an ANIMAL</source>
        <translation>--animal 后面需要一个动物</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>one FOLDER at most</source>
        <translation>最多只能给一个 FOLDER</translation>
    </message>
    <message>
        <source>rename needs the OLD and the NEW name</source>
        <translation>rename 需要旧名字和新名字</translation>
    </message>
    <message>
        <source>%1 needs the NAME of the child</source>
        <translation>%1 需要孩子的名字</translation>
    </message>
    <message>
        <source>No child is listed: the program plays as one child.</source>
        <translation>还没有添加孩子：程序按一个孩子来用。</translation>
    </message>
    <message>
        <source>Added %1 (%2), who keeps the progress, nickname and learning record that were here</source>
        <translation>已添加 %1（%2），之前的进度、昵称和学习记录都归他/她</translation>
    </message>
    <message>
        <source>Added %1 (%2), who starts at the first lesson</source>
        <translation>已添加 %1（%2），从第一课开始</translation>
    </message>
    <message>
        <source>Renamed %1 to %2</source>
        <translation>%1 已改名为 %2</translation>
    </message>
    <message>
        <source>Removed %1</source>
        <translation>已删除 %1</translation>
    </message>
    <message>
        <source>deleted %1</source>
        <translation>已删除 %1</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
</context>
<context>
    <name>LessonMaker</name>
    <message>
        <source>The catalogue cannot be read, so no lesson can be changed in it: %1</source>
        <translation>课程目录读不出来，所以不能改动其中的课程：%1</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>打不开：%1</translation>
    </message>
    <message>
        <source>The catalogue cannot be read: %1</source>
        <translation>课程目录读不出来：%1</translation>
    </message>
    <message>
        <source>The list ends here: %1</source>
        <translation>列表到这里就断了：%1</translation>
    </message>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels); save it smaller or as a JPEG</source>
        <translation>图片 %1 太大了（%2 × %3 像素）；请把它存小一些，或存成 JPEG</translation>
    </message>
    <message>
        <source>The picture %1 is damaged or is not a picture (%2)</source>
        <translation>图片 %1 已损坏，或者不是图片（%2）</translation>
    </message>
    <message>
        <source>Cannot make a JPEG of %1: %2</source>
        <translation>无法把 %1 存成 JPEG：%2</translation>
    </message>
    <message>
        <source>The picture %1 is cut off: %2; copy it again from where it came from</source>
        <translation>图片 %1 不完整：%2；请从原来的地方重新复制一份</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no regular file</source>
        <translation>“%1”不是普通文件</translation>
    </message>
    <message>
        <source>The list of the lessons lexmoor-lesson made cannot be read: %1</source>
        <translation>读不出自制课程的清单：%1</translation>
    </message>
    <message>
        <source>The list of the lessons lexmoor-lesson made, &apos;%1&apos;, is damaged (%2). Move it away to go on: the lessons made so far then count as lessons lexmoor-lesson did not make, whose files it leaves alone.</source>
        <translation>自制课程的清单“%1”已损坏（%2）。把它移走才能继续：之后，已经做好的课程会被当作不是自己做的课程，它们的文件不会被删除。</translation>
    </message>
    <message>
        <source>The lesson needs a title</source>
        <translation>课程需要一个名称</translation>
    </message>
    <message>
        <source>The title holds a control character</source>
        <translation>课程名称里有控制字符</translation>
    </message>
    <message>
        <source>There is a lesson titled &quot;%1&quot; already (entry %2 of the catalogue): choose another title, or give --replace to make it again from the folder</source>
        <translation>已经有名为「%1」的课程（目录第 %2 项）：请换一个名称，或者用 --replace 从文件夹重新制作它</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; (entry %2 of the catalogue) %3 and is not replaced: take it out of the list with lexmoor-lesson remove first, or choose another title</source>
        <translation>课程「%1」（目录第 %2 项）%3，所以不能替换：请先用 lexmoor-lesson remove 把它从列表中删除，或者换一个名称</translation>
    </message>
    <message>
        <source>The folder %1 lies too deep for the lesson&apos;s file names</source>
        <translation>文件夹 %1 的路径太深，放不下课程的文件名</translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>没有用到的文件：</translation>
    </message>
    <message>
        <source>New lesson &quot;%1&quot;: %2, %3, %4</source>
        <translation>新课程「%1」：%2，%3，%4</translation>
    </message>
    <message>
        <source>replaces the lesson of that title made before: entry %1 of %2</source>
        <translation>替换以前做的同名课程：%2 的第 %1 项</translation>
    </message>
    <message>
        <source>listed last in the home window: entry %1 of %2</source>
        <translation>排在首页列表的最后：%2 的第 %1 项</translation>
    </message>
    <message>
        <source>words.txt names the words of some pictures (&quot;word = file&quot; lines only); the other pictures keep the words of their names</source>
        <translation>words.txt 给一些图片指定了单词（只有“单词 = 文件”这样的行）；其他图片仍用文件名里的单词</translation>
    </message>
    <message>
        <source>words.txt chooses the words and their order</source>
        <translation>words.txt 决定了单词和它们的顺序</translation>
    </message>
    <message>
        <source>picture %1 (%2, fitted into 600 x 400 as a JPEG) -&gt; %3</source>
        <translation>图片 %1（%2，缩放到 600 × 400 并存成 JPEG）-&gt; %3</translation>
    </message>
    <message>
        <source>picture %1 (%2, taken as it is) -&gt; %3</source>
        <translation>图片 %1（%2，原样使用）-&gt; %3</translation>
    </message>
    <message>
        <source>sound %1 (recorded) -&gt; %2</source>
        <translation>声音 %1（录音）-&gt; %2</translation>
    </message>
    <message>
        <source>sound spoken by %1 -&gt; %2</source>
        <translation>声音由 %1 朗读 -&gt; %2</translation>
    </message>
    <message>
        <source>1 word has no recorded mp3, and speaking them needs flite (or espeak-ng) and lame, which are not installed. Install the Debian packages flite and lame (apt-get install flite lame), or put an mp3 named after each word beside its picture</source>
        <translation>有 1 个单词没有录音（mp3），用电脑朗读需要 flite（或 espeak-ng）和 lame，但它们没有安装。请安装 Debian 软件包 flite 和 lame（apt-get install flite lame），或者在每张图片旁边放一个以单词命名的 mp3</translation>
    </message>
    <message>
        <source>%1 words have no recorded mp3, and speaking them needs flite (or espeak-ng) and lame, which are not installed. Install the Debian packages flite and lame (apt-get install flite lame), or put an mp3 named after each word beside its picture</source>
        <translation>有 %1 个单词没有录音（mp3），用电脑朗读需要 flite（或 espeak-ng）和 lame，但它们没有安装。请安装 Debian 软件包 flite 和 lame（apt-get install flite lame），或者在每张图片旁边放一个以单词命名的 mp3</translation>
    </message>
    <message>
        <source>The sound %1 of &quot;%2&quot; does not play: %3</source>
        <translation>「%2」的声音 %1 无法播放：%3</translation>
    </message>
    <message>
        <source>The recorded sounds are trimmed and levelled with lame, which is not installed. Install the Debian package lame (apt-get install lame)</source>
        <translation>录音要用 lame 修剪并调整音量，但 lame 没有安装。请安装 Debian 软件包 lame（apt-get install lame）</translation>
    </message>
    <message>
        <source>The recording %1 of &quot;%2&quot; is silent: nothing in it can be heard</source>
        <translation>「%2」的录音 %1 没有声音：里面什么也听不到</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>The lesson cannot be made: 1 problem</source>
        <translation>无法制作课程：有 1 个问题</translation>
    </message>
    <message>
        <source>The lesson cannot be made: %1 problems</source>
        <translation>无法制作课程：有 %1 个问题</translation>
    </message>
    <message>
        <source>Dry run: nothing was written.</source>
        <translation>只是试做：什么也没有写入。</translation>
    </message>
    <message>
        <source>Made the lesson again, in the place of the one made before. Check the pack with lexmoor-check.</source>
        <translation>课程已重新制作，替换了以前做的那一课。可以用 lexmoor-check 检查课程。</translation>
    </message>
    <message>
        <source>Made the lesson. Check the pack with lexmoor-check.</source>
        <translation>课程已制作好。可以用 lexmoor-check 检查课程。</translation>
    </message>
    <message>
        <source>No lesson is titled &quot;%1&quot;; lexmoor-lesson list shows the titles</source>
        <translation>没有名为「%1」的课程；lexmoor-lesson list 可以列出所有课程名称</translation>
    </message>
    <message>
        <source>No lesson is missing from the list that was only taken out of it: nothing was put back.</source>
        <translation>没有只从列表中拿掉的课程：没有需要恢复的。</translation>
    </message>
    <message>
        <source>Put the lesson &quot;%1&quot; back in the list.</source>
        <translation>课程「%1」已恢复到列表中。</translation>
    </message>
    <message>
        <source>Cannot open the folder &apos;%1&apos;: %2</source>
        <translation>无法打开文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>读取中</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>写入中</translation>
    </message>
    <message>
        <source>Cancelled: nothing was written</source>
        <translation>已取消：什么也没有写入</translation>
    </message>
    <message>
        <source>Cannot make the folder &apos;%1&apos;: %2</source>
        <translation>无法建立文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>Took away data\%1, which an earlier run of lexmoor-lesson left unfinished.</source>
        <translation>已清除 data\%1：这是之前一次没有完成的制作留下的。</translation>
    </message>
    <message>
        <source>shares its folder data\%1 with the lesson &quot;%2&quot;</source>
        <translation>和课程「%2」共用文件夹 data\%1</translation>
    </message>
    <message>
        <source>has a folder data\%1 that is no longer its own</source>
        <translation>的文件夹 data\%1 已经不属于它</translation>
    </message>
    <message>
        <source>came with the program</source>
        <translation>是程序自带的</translation>
    </message>
    <message>
        <source>The child was at word %1 of this lesson, which now has %2</source>
        <translation>孩子学到这一课的第 %1 个单词，而这一课现在只有 %2 个</translation>
    </message>
    <message>
        <source>no lesson file</source>
        <translation>没有课程文件</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; %2: it is taken out of the list, and its files stay.</source>
        <translation>课程「%1」%2：已从列表中拿掉，文件保留。</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; (%2) %3: it is taken out of the list, and its files stay.</source>
        <translation>课程「%1」（%2）%3：已从列表中拿掉，文件保留。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; and its files.</source>
        <translation>已删除课程「%1」和它的文件。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2) and its files.</source>
        <translation>已删除课程「%1」（%2）和它的文件。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot;; its files could not all be deleted, the next run takes them away.</source>
        <translation>已删除课程「%1」；有些文件没能删掉，下一次操作时会清除。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2); its files could not all be deleted, the next run takes them away.</source>
        <translation>已删除课程「%1」（%2）；有些文件没能删掉，下一次操作时会清除。</translation>
    </message>
    <message>
        <source>The child was on this lesson</source>
        <translation>孩子正在学这一课</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>it was changed into a link since it was looked up</source>
        <translation>它在查看之后被换成了链接</translation>
    </message>
    <message>
        <source>it was changed while it was opened</source>
        <translation>打开的时候它被改动了</translation>
    </message>
    <message>
        <source>where it lies cannot be told (is /proc mounted?)</source>
        <translation>查不出它在哪里（/proc 挂载了吗？）</translation>
    </message>
    <message>
        <source>it lies outside the program folder</source>
        <translation>它在程序文件夹之外</translation>
    </message>
    <message>
        <source>%1: the next start opens the first lesson at its first word.</source>
        <translation>%1：下次启动时会从第一课的第一个单词开始。</translation>
    </message>
    <message>
        <source>%1: the next start opens the first lesson, &quot;%2&quot;, at its first word.</source>
        <translation>%1：下次启动时会从第一课「%2」的第一个单词开始。</translation>
    </message>
    <message>
        <source>--words needs a number from 1 to 200</source>
        <translation>--words 需要 1 到 200 之间的数字</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>one FOLDER at most</source>
        <translation>最多只能给一个 FOLDER</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>什么也没有写入。</translation>
    </message>
    <message>
        <source>left out %1: %2 no longer holds it at that place</source>
        <translation>没有收入 %1：%2 的那个位置已经不是这个单词了</translation>
    </message>
    <message>
        <source>left out %1: %2</source>
        <translation>没有收入 %1：%2</translation>
    </message>
    <message>
        <source>The catalogue&apos;s lesson &quot;%1&quot; (%2) %3, and review refreshes only a review lesson it made. Give that lesson another title first, or take it out of the list with lexmoor-lesson remove</source>
        <translation>目录中的课程「%1」（%2）%3，而复习只会更新它自己做的复习课。请先给那一课换个名称，或用 lexmoor-lesson remove 把它从列表中删除</translation>
    </message>
    <message>
        <source>left out %1: its picture is no .bmp, .jpg or .jpeg</source>
        <translation>没有收入 %1：它的图片不是 .bmp、.jpg 或 .jpeg</translation>
    </message>
    <message>
        <source>No learning record yet (%1): there is nothing to review. Nothing was written.</source>
        <translation>还没有学习记录（%1）：没有需要复习的。什么也没有写入。</translation>
    </message>
    <message>
        <source>The lesson has %1, not %2: the record knows no other word the child has seen that its lesson still holds.</source>
        <translation>这一课有 %1，不是 %2 个：记录里没有其他孩子看过、而且仍在课程里的单词了。</translation>
    </message>
    <message>
        <source>Refreshed the lesson &quot;%1&quot;, %2:%3</source>
        <translation>已更新课程「%1」，%2：%3</translation>
    </message>
    <message>
        <source>Refreshed the lesson &quot;%1&quot;: %2, %3:%4</source>
        <translation>已更新课程「%1」：%2，%3：%4</translation>
    </message>
    <message>
        <source>Made the lesson &quot;%1&quot;, %2:%3</source>
        <translation>已制作课程「%1」，%2：%3</translation>
    </message>
    <message>
        <source>Made the lesson &quot;%1&quot;: %2, %3:%4</source>
        <translation>已制作课程「%1」：%2，%3：%4</translation>
    </message>
    <message>
        <source>Check the pack with lexmoor-check.</source>
        <translation>可以用 lexmoor-check 检查课程。</translation>
    </message>
    <message>
        <source>%1: the name is no UTF-8 text (a zip made on a Chinese Windows leaves names so); rename the file</source>
        <translation>%1：文件名不是 UTF-8 文字（中文 Windows 上打包的 zip 会这样）；请给文件改名</translation>
    </message>
    <message>
        <source>%1/: the folder cannot be read</source>
        <translation>%1/：无法读取这个文件夹</translation>
    </message>
    <message>
        <source>%1/: a link to a folder, not followed</source>
        <translation>%1/：这是指向文件夹的链接，不会进去找图片</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1：不是普通文件</translation>
    </message>
    <message>
        <source>%1: a second picture of the word &quot;%2&quot;; %3 is used</source>
        <translation>%1：单词「%2」的第二张图片；用的是 %3</translation>
    </message>
    <message>
        <source>%1: no English word in the name; rename it (such as apple%2), or name the word in words.txt (apple = %1)</source>
        <translation>%1：文件名里没有英语单词；请改名（比如 apple%2），或在 words.txt 里写上单词（apple = %1）</translation>
    </message>
    <message>
        <source>%1: not in words.txt</source>
        <translation>%1：words.txt 里没有它</translation>
    </message>
    <message>
        <source>%1 has no word yet: type the word it shows, or leave the picture out</source>
        <translation>%1 还没有单词：请填上图片上的英语单词，或者不用这张图片</translation>
    </message>
    <message>
        <source>Two pictures for the word &quot;%1&quot;: %2 and %3; keep one of them</source>
        <translation>单词「%1」有两张图片：%2 和 %3；请只留一张</translation>
    </message>
    <message>
        <source>words.txt: %1</source>
        <translation>words.txt：%1</translation>
    </message>
    <message>
        <source>words.txt names &quot;%1&quot;, but there is no picture %2 in %3</source>
        <translation>words.txt 写了「%1」，但 %3 里没有图片 %2</translation>
    </message>
    <message>
        <source>Two pictures for the word &quot;%1&quot;: %2 and %3 (by words.txt); keep one</source>
        <translation>单词「%1」有两张图片：%2 和 %3（按 words.txt）；请只留一张</translation>
    </message>
    <message>
        <source>words.txt names no words</source>
        <translation>words.txt 里没有单词</translation>
    </message>
    <message>
        <source>%1: neither a picture nor an mp3</source>
        <translation>%1：既不是图片也不是 mp3</translation>
    </message>
    <message>
        <source>No picture in %1 is named after an English word: name each after its word, such as apple.jpg</source>
        <translation>%1 里没有一张图片是用英语单词命名的：请用单词给每张图片命名，比如 apple.jpg</translation>
    </message>
    <message>
        <source>There are no pictures in %1: name each after its word, such as apple.jpg</source>
        <translation>%1 里没有图片：请用单词给每张图片命名，比如 apple.jpg</translation>
    </message>
    <message>
        <source>%1: no word of the lesson has its name</source>
        <translation>%1：课程里没有和它同名的单词</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 出错了</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 出错了：%2</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>flite (voice %1)</source>
        <translation>flite（%1 声音）</translation>
    </message>
    <message>
        <source>espeak-ng (flite, the clearer voice, is not installed: apt-get install flite)</source>
        <translation>espeak-ng（声音更清楚的 flite 没有安装：apt-get install flite）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Cannot make a folder in &apos;%1&apos;</source>
        <translation>无法在“%1”里建立文件夹</translation>
    </message>
    <message>
        <source>Cannot make the folder &apos;%1&apos;</source>
        <translation>无法建立文件夹“%1”</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>无法写入“%1”</translation>
    </message>
    <message>
        <source>Cannot replace the folder &apos;%1&apos;</source>
        <translation>无法替换文件夹“%1”</translation>
    </message>
    <message>
        <source>Cannot unpack %1</source>
        <translation>无法解压 %1</translation>
    </message>
    <message>
        <source>a broken SVGZ</source>
        <translation>SVGZ 文件已损坏</translation>
    </message>
    <message>
        <source>The picture %1 refers to %2 outside itself; an SVG picture must hold everything it shows (save it again with its pictures embedded)</source>
        <translation>图片 %1 引用了它外面的 %2；SVG 图片必须包含它显示的一切（请把图片嵌入后重新保存）</translation>
    </message>
    <message>
        <source>%1 on line %2</source>
        <translation>%1（第 %2 行）</translation>
    </message>
    <message>
        <source>no SVG drawing</source>
        <translation>没有 SVG 图形</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no English word (letters, with single spaces, hyphens or apostrophes between them)</source>
        <translation>「%1」不是英语单词（只能是英文字母，中间可以有单个空格、连字符或撇号）</translation>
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
        <translation>用法：lexmoor-lesson new --title 名称 --from 文件夹 [--replace] [--dry-run] [FOLDER]
      lexmoor-lesson remove 名称 [FOLDER]
      lexmoor-lesson list [FOLDER]
      lexmoor-lesson review [--words N] [FOLDER]   （见 review --help）

new     用一个文件夹里的图片做一课，图片用单词命名（apple.jpg 就是“apple”，
        ice cream.png 就是“ice cream”），按文件名排序。文件夹里的 words.txt
        每行一个单词，决定用哪些单词和它们的顺序（“apple = 苹果.jpg”给用别的
        名字命名的图片指定单词）；如果只有“apple = 苹果.jpg”这样的行，就只给
        这些图片指定单词，其他图片也都会用上。单词只能是英文字母，中间可以有
        空格、连字符或撇号；其他名字和“apple (1).png”这样的副本不会用上，并会
        说明。apple.jpg 旁边的录音 apple.mp3 会原样使用；其他单词由 flite（没有
        时用 espeak-ng）和 lame 朗读。任何格式的图片（包括 SVG）都会缩放到
        600 × 400。课程放进新的文件夹 data\&lt;n&gt;\，排在首页列表的最后。写入之前
        会列出文件夹的所有问题；只要有问题，就什么也不写入。
        --replace 在原来的位置重新制作以前做过的同名课程。
        --dry-run 只显示会做什么，什么也不写入。
remove  把名为“名称”的课程从列表中拿掉；如果这个文件夹是 lexmoor-lesson 为
        这一课做的（made-lessons.json 里有记录），而且没有别的课程在用，就连
        文件夹一起删除；其他课程只从列表中拿掉，文件保留。如果孩子正在学这一课，
        下次启动时会从第一课开始。一个文件夹编号不会给第二个课程用。
list    列出目录中的课程和它们的单词数。

FOLDER 是程序文件夹，按原样使用。不给时，工具在程序工作的地方工作：
lexmoor-lesson 所在的文件夹；如果那里不能写入（已安装的程序），就用叠加在
上面的用户文件夹 ~/.local/share/lexmoor/；在那里做的第一课会从自带目录的
副本开始。已安装软件包的文件夹里永远不会写入任何东西。
退出码：0 完成，1 失败（什么也没写入），2 用法不对。
</translation>
    </message>
    <message>
        <source>a command is needed: new, remove or list</source>
        <translation>需要一个命令：new、remove 或 list</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 后面需要一个值</translation>
    </message>
    <message>
        <source>new needs --title TITLE and --from DIR</source>
        <translation>new 需要 --title 名称 和 --from 文件夹</translation>
    </message>
    <message>
        <source>remove needs the TITLE of the lesson</source>
        <translation>remove 需要课程的名称</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>未知命令 %1</translation>
    </message>
    <message>
        <source>The lesson goes into your own folder %1, which the program reads over %2</source>
        <translation>课程会放进您自己的文件夹 %1，程序会把它叠加在 %2 上读取</translation>
    </message>
    <message>
        <source>its lesson&apos;s file is not its %1</source>
        <translation>它的课程文件不是它自己的 %1</translation>
    </message>
    <message>
        <source>its lesson cannot be read, or names a picture or sound outside it</source>
        <translation>它的课程读不出来，或者用到了它外面的图片或声音</translation>
    </message>
    <message>
        <source>its pictures and sounds are not where the earlier lexmoor-lesson put them</source>
        <translation>它的图片和声音不在旧版 lexmoor-lesson 放的地方</translation>
    </message>
    <message>
        <source>the data folder cannot be read</source>
        <translation>数据文件夹读不出来</translation>
    </message>
    <message>
        <source>it is no folder of its own: a link, a file, or a folder of another disk</source>
        <translation>它不是自己的文件夹：是链接、文件，或另一个磁盘上的文件夹</translation>
    </message>
    <message>
        <source>it holds a link, or something that is no plain file or folder</source>
        <translation>它里面有链接，或有不是普通文件或文件夹的东西</translation>
    </message>
    <message>
        <source>it holds %1, which is none of its lesson&apos;s</source>
        <translation>它里面有 %1，不属于它的课程</translation>
    </message>
    <message>
        <source>it holds the folder %1, which is none of its lesson&apos;s</source>
        <translation>它里面有文件夹 %1，不属于它的课程</translation>
    </message>
    <message>
        <source>it holds the program&apos;s own files</source>
        <translation>它里面有程序自己的文件</translation>
    </message>
    <message>
        <source>no lesson of the list uses it</source>
        <translation>课程列表里没有课程用到它</translation>
    </message>
    <message>
        <source>%1 lessons of the list use it</source>
        <translation>课程列表里有 %1 个课程用到它</translation>
    </message>
    <message>
        <source>data\%1 (the lesson &quot;%2&quot;)</source>
        <translation>data\%1（课程“%2”）</translation>
    </message>
    <message>
        <source>Took %1, made by an earlier lexmoor-lesson, into its list of the lessons it made.</source>
        <translation>%1 是旧版 lexmoor-lesson 做的，已记入自制课程清单。</translation>
    </message>
    <message>
        <source>%1 looks like a lesson an earlier lexmoor-lesson made, but %2: it does not count as made by lexmoor-lesson, and its files stay.</source>
        <translation>%1 看起来像旧版 lexmoor-lesson 做的课程，但是%2：它不算 lexmoor-lesson 做的，它的文件保留。</translation>
    </message>
    <message>
        <source>was not made by lexmoor-lesson here (it came with a pack or was made by hand; a lesson an earlier version made counts only while its folder holds nothing but its own files)</source>
        <translation>不是在这里用 lexmoor-lesson 做的（它来自课程包或是手工做的；旧版本做的课程只有在它的文件夹里只有它自己的文件时才算）</translation>
    </message>
    <message>
        <source>usage: lexmoor-lesson review [--words N] [--child NAME] [--if-due] [FOLDER]

Makes a lesson titled &quot;复习&quot; of the N words (default 16) the child is about to
forget, as the learning record tells: first the words due now (the chance of
recalling them below 90%), the least remembered first; then the words shown
but never asked in a quiz; then those seen longest ago. Fewer only when the
child has seen fewer, and it says so. Their pictures and sounds are copied
into the lesson&apos;s own folder. Run again, it refreshes that lesson. With no
record it says so and writes nothing.
--if-due makes it only when some word is due, and else says so; the program
runs it so at its start when the parents&apos; window&apos;s 每天自动复习 is on.
With children listed (lexmoor-child), each has a review lesson of its own,
shown only to that child: --child NAME makes that child&apos;s, by default the
first child&apos;s.

FOLDER is the program folder (default: the folder lexmoor-lesson stands in).
Exit status: 0 done, 1 failed (nothing written), 2 bad usage.
</source>
        <translation>用法：lexmoor-lesson review [--words N] [--child 名字] [--if-due] [FOLDER]

用学习记录做一课名为“复习”的课程，放孩子快要忘记的 N 个单词（默认 16 个）：
先是现在该复习的单词（记住的把握低于 90%），把握最低的在前；再是看过但还没在
测验里问过的单词；再是最久没看过的单词。只有孩子看过的单词不够时才会少一些，
并会说明。单词的图片和声音会复制到这一课自己的文件夹里。再运行一次会更新这一
课。没有学习记录时，会说明原因，什么也不写入。
--if-due 只在有该复习的单词时才做，否则说明原因；家长窗口的“每天自动复习”打开
时，程序开始时会这样运行它。
添加了孩子（lexmoor-child）时，每个孩子有自己的复习课，只在这个孩子的首页上
显示：--child 名字 做这个孩子的复习课，默认是第一个孩子的。

FOLDER 是程序文件夹（默认：lexmoor-lesson 所在的文件夹）。
退出码：0 完成，1 失败（什么也没写入），2 用法不对。
</translation>
    </message>
    <message>
        <source>--child needs a NAME</source>
        <translation>--child 后面需要一个名字</translation>
    </message>
    <message>
        <source>No word is due: the review lesson stays as it is.</source>
        <translation>没有该复习的单词：复习课保持不变。</translation>
    </message>
    <message>
        <source>No child is called %1</source>
        <translation>没有叫 %1 的孩子</translation>
    </message>
    <message>
        <source>None of the words to review has a picture the program loads</source>
        <translation>要复习的单词中没有一个有程序能显示的图片</translation>
    </message>
    <message>
        <source>The record holds no word shown or asked: there is nothing to review. Nothing was written.</source>
        <translation>学习记录里还没有看过或问过的单词：没有需要复习的。什么也没有写入。</translation>
    </message>
    <message>
        <source>None of the words to review is in its lesson any more. Nothing was written.</source>
        <translation>要复习的单词都已经不在它们的课程里了。什么也没有写入。</translation>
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
        <translation>用法：lexmoor-lesson review [--words N] [FOLDER]

用学习记录做一课名为“复习”的课程：先是最近 14 天里测验第一次答错最多的
N 个单词（默认 16 个），再是最久没看过的单词；只有孩子看过的单词不够时才会
少一些，并会说明。单词的图片和声音会复制到这一课自己的文件夹里。再运行一次
会更新这一课。没有学习记录或没有答错的单词时，会说明原因，什么也不写入。

FOLDER 是程序文件夹（默认：lexmoor-lesson 所在的文件夹）。
退出码：0 完成，1 失败（什么也没写入），2 用法不对。
</translation>
    </message>
    <message>
        <source>None of the missed words has a picture the program loads</source>
        <translation>答错的单词中没有一个有程序能显示的图片</translation>
    </message>
    <message>
        <source>No word was missed at the first answer in the last %1 days: there is nothing to review. Nothing was written.</source>
        <translation>最近 %1 天里没有第一次就答错的单词：没有需要复习的。什么也没有写入。</translation>
    </message>
    <message>
        <source>None of the missed words is in its lesson any more. Nothing was written.</source>
        <translation>答错的单词都已经不在原来的课程里了。什么也没有写入。</translation>
    </message>
    <message>
        <source>it is JSON, but no object of lessons</source>
        <translation>内容是 JSON，但不是课程清单</translation>
    </message>
    <message>
        <source>The lesson cannot be made again: %1, which lexmoor-lesson did not make, has the name of one of the new lesson&apos;s files. Move it out of the folder first.</source>
        <translation>无法重新制作课程：%1 不是 lexmoor-lesson 做的，却和新课程的一个文件同名。请先把它移出文件夹。</translation>
    </message>
    <message>
        <source>Not every file lexmoor-lesson did not make could be moved into the new lesson&apos;s folder: the earlier folder stays as &apos;%1&apos;.</source>
        <translation>有些不是 lexmoor-lesson 做的文件没能移到新课程的文件夹里：原来的文件夹保留为“%1”。</translation>
    </message>
    <message>
        <source>Kept %1 in the lesson&apos;s folder: lexmoor-lesson did not make it, so it is not its to delete.</source>
        <translation>%1 留在课程的文件夹里：它不是 lexmoor-lesson 做的，所以 lexmoor-lesson 不删除它。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2) and the files lexmoor-lesson made for it. Left %3 in its folder: lexmoor-lesson did not make them, so they are not its to delete.</source>
        <translation>已删除课程「%1」（%2）和 lexmoor-lesson 为它做的文件。%3 留在它的文件夹里：它们不是 lexmoor-lesson 做的，所以 lexmoor-lesson 不删除它们。</translation>
    </message>
    <message>
        <source>Removed the lesson &quot;%1&quot; (%2); its files could not all be deleted, the next run takes them away. Left %3 in its folder: lexmoor-lesson did not make them, so they are not its to delete.</source>
        <translation>已删除课程「%1」（%2）；有些文件没能删掉，下一次操作时会清除。%3 留在它的文件夹里：它们不是 lexmoor-lesson 做的，所以 lexmoor-lesson 不删除它们。</translation>
    </message>
</context>
<context>
    <name>PackCheck</name>
    <message>
        <source>word %1</source>
        <translation>第 %1 个单词</translation>
    </message>
    <message>
        <source>word %1 &quot;%2&quot;</source>
        <translation>第 %1 个单词「%2」</translation>
    </message>
    <message>
        <source>%1 has no &lt;pic&gt;</source>
        <translation>%1 没有 &lt;pic&gt;</translation>
    </message>
    <message>
        <source>%1 has no &lt;mp3&gt;</source>
        <translation>%1 没有 &lt;mp3&gt;</translation>
    </message>
    <message>
        <source>%1: the picture file is missing</source>
        <translation>%1：图片文件不见了</translation>
    </message>
    <message>
        <source>%1: the sound file is missing</source>
        <translation>%1：声音文件不见了</translation>
    </message>
    <message>
        <source>%1: the sound does not decode</source>
        <translation>%1：声音无法解码</translation>
    </message>
    <message>
        <source>%1: the picture is no .bmp, .jpg or .jpeg, the kinds the program loads</source>
        <translation>%1：图片不是程序能显示的 .bmp、.jpg 或 .jpeg</translation>
    </message>
    <message>
        <source>%1: the picture does not decode as its extension says</source>
        <translation>%1：图片和它的扩展名对不上，无法解码</translation>
    </message>
    <message>
        <source>the catalogue cannot be read: the home window lists no lessons</source>
        <translation>课程目录读不出来：首页上不会列出任何课程</translation>
    </message>
    <message>
        <source>the title of lesson %1 is not plain text: the home list ends before it</source>
        <translation>第 %1 课的名称不是纯文字：首页列表在它前面就断了</translation>
    </message>
    <message>
        <source>entry %1 is not a lesson (a comment or text there takes a place): the home list ends before it</source>
        <translation>第 %1 项不是课程（那里的注释或文字占了一个位置）：首页列表在它前面就断了</translation>
    </message>
    <message>
        <source>lesson %1 of the catalogue: the path of its file is refused</source>
        <translation>目录第 %1 课：它的文件路径不被接受</translation>
    </message>
    <message>
        <source>lesson %1 of the catalogue: its file is missing</source>
        <translation>目录第 %1 课：它的文件不见了</translation>
    </message>
    <message>
        <source>the lesson file cannot be read</source>
        <translation>课程文件读不出来</translation>
    </message>
    <message>
        <source>the lesson has no words</source>
        <translation>这一课没有单词</translation>
    </message>
    <message>
        <source>%1 has no name: the trainer shows no word (no error box)</source>
        <translation>%1 没有名字：学习窗口里不会显示单词（不会出错误框）</translation>
    </message>
    <message>
        <source>entry %1 is not a word: a comment or text under the root takes a word&apos;s place</source>
        <translation>第 %1 项不是单词：根元素下的注释或文字占了一个单词的位置</translation>
    </message>
    <message>
        <source>%1: its name is not plain text</source>
        <translation>%1：单词名不是纯文字</translation>
    </message>
    <message>
        <source>%1: the picture&apos;s path matches several files once letter case is ignored</source>
        <translation>%1：不分大小写时，图片路径对应好几个文件</translation>
    </message>
    <message>
        <source>%1: the picture&apos;s path is refused</source>
        <translation>%1：图片路径不被接受</translation>
    </message>
    <message>
        <source>%1: the sound&apos;s path matches several files once letter case is ignored</source>
        <translation>%1：不分大小写时，声音路径对应好几个文件</translation>
    </message>
    <message>
        <source>%1: the sound&apos;s path is refused</source>
        <translation>%1：声音路径不被接受</translation>
    </message>
    <message>
        <source>the progress file cannot be read: the trainer starts with an error box</source>
        <translation>进度文件读不出来：学习窗口一打开就会出错误框</translation>
    </message>
    <message>
        <source>the progress file names a lesson that cannot be opened</source>
        <translation>进度文件里记的课程打不开</translation>
    </message>
    <message>
        <source>the progress file names word %1 of a lesson of %2 words</source>
        <translation>进度文件记的是第 %1 个单词，而这一课只有 %2 个单词</translation>
    </message>
    <message>
        <source>the progress file names a quiz after word %1, on words its lesson of %2 words does not have</source>
        <translation>进度文件记的是第 %1 个单词后的测验，考的单词这一课（共 %2 个单词）里没有</translation>
    </message>
    <message>
        <source>the progress file&apos;s mode &apos;%1&apos; is neither &apos;%2&apos; (words) nor &apos;%3&apos; (quiz): the trainer shows only its exit picture (no error box)</source>
        <translation>进度文件的模式“%1”既不是“%2”（单词）也不是“%3”（测验）：学习窗口只显示退出图片（不会出错误框）</translation>
    </message>
    <message>
        <source>the nickname file cannot be read: the lobby opens with an error box</source>
        <translation>昵称文件读不出来：大厅一打开就会出错误框</translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls is cut off: %1</source>
        <translation>学习窗口按钮的一张图片不完整：%1</translation>
    </message>
    <message>
        <source>%1: the picture is cut off: %2</source>
        <translation>%1：图片不完整：%2</translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls does not load</source>
        <translation>学习窗口按钮的一张图片打不开</translation>
    </message>
    <message>
        <source>a picture of the trainer&apos;s controls is missing</source>
        <translation>学习窗口按钮的一张图片不见了</translation>
    </message>
    <message>
        <source>The list of lessons (data\1\part.xml) is damaged: put back a whole copy of it. In your own folder, deleting it starts again from the lessons that came with the program.</source>
        <translation>课程列表（data\1\part.xml）已损坏：请放回一份完整的。如果它在您自己的文件夹里，删除它就会从程序自带的课程重新开始。</translation>
    </message>
    <message>
        <source>Make this lesson again from its pictures, or take it out of the list.</source>
        <translation>请用图片重新制作这一课，或把它从列表中删除。</translation>
    </message>
    <message>
        <source>%1: the sound %2 is silent, the child hears nothing: make the lesson again to have it spoken anew</source>
        <translation>%1：声音文件 %2 是无声的，孩子什么也听不到：请重新制作这一课，让它重新朗读</translation>
    </message>
    <message>
        <source>Make the lesson again from its pictures: every word without a recording of yours is spoken again. Or record the word yourself and put the mp3 in that file&apos;s place.</source>
        <translation>请用图片重新制作这一课（家长窗口课程列表里的「重新制作」）：没有您自己录音的单词都会重新朗读。也可以自己录下这个单词，用这个 mp3 替换那个文件。</translation>
    </message>
    <message>
        <source>Put the file back whole, or make the lesson again from its pictures.</source>
        <translation>请放回完整的文件，或用图片重新制作这一课。</translation>
    </message>
    <message>
        <source>Delete the progress file (data\1\start.xml): the next start opens the first lesson.</source>
        <translation>请删除进度文件（data\1\start.xml）：下次启动时会从第一课开始。</translation>
    </message>
    <message>
        <source>Delete the nickname file (data\name.xml): the program makes it again at its next start.</source>
        <translation>请删除昵称文件（data\name.xml）：程序下次启动时会重新建立它。</translation>
    </message>
    <message>
        <source>One of the program&apos;s own pictures is missing or damaged: install the program again.</source>
        <translation>程序自带的一张图片不见了或已损坏：请重新安装程序。</translation>
    </message>
    <message>
        <source>%1, %2, %3 checked</source>
        <translation>检查了 %1、%2、%3</translation>
    </message>
    <message>
        <source>%1 lesson</source>
        <translation>%1 课</translation>
    </message>
    <message>
        <source>%1 lessons</source>
        <translation>%1 课</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 个文件</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 个文件</translation>
    </message>
    <message>
        <source>%1: no problems, every lesson will open.</source>
        <translation>%1：没有问题，每一课都能打开。</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1：%2。</translation>
    </message>
    <message>
        <source>%1 problem</source>
        <translation>%1 个问题</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>%1 个问题</translation>
    </message>
    <message>
        <source>Checking the lesson pack in %1 with the user&apos;s folder %2 laid over it</source>
        <translation>检查 %1 里的课程，叠加用户文件夹 %2</translation>
    </message>
    <message>
        <source>Checking the lesson pack in %1</source>
        <translation>检查 %1 里的课程</translation>
    </message>
    <message>
        <source>Problems:</source>
        <translation>问题：</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>在 %1</translation>
    </message>
    <message>
        <source>Lessons:</source>
        <translation>课程：</translation>
    </message>
    <message>
        <source>(not in the home list)</source>
        <translation>（不在首页列表里）</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>打不开</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（没有）</translation>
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
        <translation>用法：lexmoor-check [--json] [FOLDER]

像程序读取一样检查 FOLDER 里的 Lexmoor 课程。不给 FOLDER 时，检查程序看到的
课程：lexmoor-check 所在的文件夹；如果那里不能写入（已安装的程序），再叠加
用户文件夹 ~/.local/share/lexmoor/，并说明每个问题的文件在哪个文件夹里。
它会读取目录、每一课、每张图片和每个声音、进度文件和昵称文件。列出每个
问题的文件、行号和程序会显示的错误框文字，再列出每一课的单词和测验。

  --json   用一个 JSON 文档输出同样的内容

退出码：0 没有问题，1 发现问题，2 用法不对。
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>one FOLDER at most</source>
        <translation>最多只能给一个 FOLDER</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>检查中</translation>
    </message>
</context>
<context>
    <name>PackTools</name>
    <message>
        <source>no quiz</source>
        <translation>没有测验</translation>
    </message>
    <message>
        <source>quiz after word %1</source>
        <translation>第 %1 个单词后有测验</translation>
    </message>
    <message>
        <source>quizzes after words %1</source>
        <translation>第 %1 个单词后有测验</translation>
    </message>
    <message>
        <source>%1 word</source>
        <translation>%1 个单词</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 个单词</translation>
    </message>
    <message>
        <source>The folder %1 belongs to the installed package lexmoor, and nothing is written into it: the package&apos;s files stay as it installed them. Lessons are made for a user: run the command as the user whose child uses Lexmoor (without sudo), and the lessons go to ~/.local/share/lexmoor/ in that user&apos;s home (or $XDG_DATA_HOME/lexmoor/), which the program reads as well.</source>
        <translation>文件夹 %1 属于已安装的 lexmoor 软件包，不会往里面写任何东西：软件包的文件保持安装时的样子。课程是给某个用户做的：请用孩子使用 Lexmoor 的那个用户来运行（不要用 sudo），课程会放进那个用户主目录下的 ~/.local/share/lexmoor/（或 $XDG_DATA_HOME/lexmoor/），程序也会读取那里。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written, and with neither HOME nor XDG_DATA_HOME set there is no user&apos;s folder to write to.</source>
        <translation>文件夹 %1 不能写入，而且没有设置 HOME 或 XDG_DATA_HOME，没有可以写入的用户文件夹。</translation>
    </message>
    <message>
        <source>its data stops early, after %1 bytes: part of it would show grey</source>
        <translation>它的数据在 %1 个字节后就断了：有一部分会显示成灰色</translation>
    </message>
    <message>
        <source>its data is damaged at byte %1</source>
        <translation>它的数据在第 %1 个字节处损坏</translation>
    </message>
</context>
<context>
    <name>RecordReport</name>
    <message>
        <source>exit status %1</source>
        <translation>退出码 %1</translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation>被信号 %1 终止</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>状态 %1</translation>
    </message>
    <message>
        <source>The page is written to %1, but xdg-open could not start to show it: %2</source>
        <translation>报告已写到 %1，但无法启动 xdg-open 来打开它：%2</translation>
    </message>
    <message>
        <source>The page is written to %1, but xdg-open could not show it (%2)</source>
        <translation>报告已写到 %1，但 xdg-open 没能打开它（%2）</translation>
    </message>
    <message>
        <source>The learning record %1 was written by a newer Lexmoor (record version %2); this report reads version %3. Update lexmoor-report</source>
        <translation>学习记录 %1 是新版 Lexmoor 写的（记录版本 %2）；这个报告只能读版本 %3。请更新 lexmoor-report</translation>
    </message>
    <message>
        <source>The learning record %1 is of version %2, which no Lexmoor writes</source>
        <translation>学习记录 %1 的版本是 %2，没有哪个 Lexmoor 会写这个版本</translation>
    </message>
    <message>
        <source>Cannot read the learning record %1</source>
        <translation>无法读取学习记录 %1</translation>
    </message>
    <message>
        <source>The program would not use its learning record: %1</source>
        <translation>程序不会使用这份学习记录：%1</translation>
    </message>
    <message>
        <source>Neither XDG_CACHE_HOME nor HOME names a folder for the page</source>
        <translation>XDG_CACHE_HOME 和 HOME 都没有指定存放报告的文件夹</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>无法建立文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot write %1: it is no regular file. Give a regular file or a new name</source>
        <translation>无法写入 %1：它不是普通文件。请给一个普通文件或新的文件名</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>one of --json, --html and --open at most</source>
        <translation>--json、--html 和 --open 最多只能选一个</translation>
    </message>
    <message>
        <source>--html needs a FILE</source>
        <translation>--html 后面需要一个文件名</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>one FOLDER or RECORD at most</source>
        <translation>最多只能给一个 FOLDER 或 RECORD</translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a file</source>
        <translation>%1 既不是文件夹也不是文件</translation>
    </message>
    <message>
        <source>The report is at %1</source>
        <translation>报告在 %1</translation>
    </message>
    <message>
        <source>No child is called %1: no child is listed (lexmoor-child add NAME lists one)</source>
        <translation>没有叫 %1 的孩子：还没有添加孩子（用 lexmoor-child add 名字 添加）</translation>
    </message>
    <message>
        <source>No child is called %1; the children are %2</source>
        <translation>没有叫 %1 的孩子；现有的孩子是 %2</translation>
    </message>
    <message>
        <source>usage: lexmoor-report [--json | --html FILE | --open] [--child NAME] [FOLDER | RECORD]

Reads the learning record the program keeps (learning.sqlite, beside the
progress file) without changing it, and tells what a child did: the days
played and the minutes of each of the last 14 days, the words seen, the quiz
questions asked and how many were right at the first answer, and the words
to review (missed at the first answer most often lately), and how well the
words answered in the quiz are remembered: remembered now, due today and
due this week.

  --json       print one JSON document instead
  --html FILE  write a web page with charts and the pictures of the words to
               review; it needs nothing beside it. FILE is a regular file or
               a new name
  --open       write that page into ~/.cache/lexmoor and open it in the
               browser
  --child NAME the report of this child (lexmoor-child list names them);
               without it, of the first child

FOLDER is the program folder (default: the folder lexmoor-report stands in);
RECORD is a learning.sqlite file, read with the lessons of that default folder.
Exit status: 0 done, 1 failed (also when the browser could not be started),
2 bad usage.
</source>
        <translation>用法：lexmoor-report [--json | --html 文件 | --open] [--child 名字] [FOLDER | RECORD]

读取程序保存的学习记录（进度文件旁边的 learning.sqlite），不做任何改动，
告诉您孩子学了什么：玩了几天、最近 14 天每天几分钟、看过的单词、测验问了
多少题、第一次就答对多少、要复习的单词（最近第一次答错最多的），以及测验里
答过的单词记得怎么样：现在记得的、今天该复习的、本周该复习的。

  --json        改为输出一个 JSON 文档
  --html 文件   写一个网页，带图表和要复习的单词的图片；它不需要其他文件。
                文件必须是普通文件或新的文件名
  --open        把这个网页写到 ~/.cache/lexmoor 并在浏览器中打开
  --child 名字  这个孩子的报告（lexmoor-child list 列出孩子）；不给时是第一个
                孩子的

FOLDER 是程序文件夹（默认：lexmoor-report 所在的文件夹）；
RECORD 是一个 learning.sqlite 文件，和默认文件夹的课程一起读取。
退出码：0 完成，1 失败（浏览器启动不了时也是），2 用法不对。
</translation>
    </message>
    <message>
        <source>one --child at most</source>
        <translation>最多只能给一个 --child</translation>
    </message>
    <message>
        <source>--child needs a NAME</source>
        <translation>--child 后面需要一个名字</translation>
    </message>
    <message>
        <source>--child reads a child&apos;s record: give a FOLDER, not a RECORD</source>
        <translation>--child 读的是一个孩子的学习记录：请给程序文件夹（FOLDER），不要给 RECORD</translation>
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
        <translation>用法：lexmoor-report [--json | --html 文件 | --open] [FOLDER | RECORD]

读取程序保存的学习记录（进度文件旁边的 learning.sqlite），不做任何改动，
告诉您孩子学了什么：玩了几天、最近 14 天每天几分钟、看过的单词、测验问了
多少题、第一次就答对多少，以及要复习的单词（最近第一次答错最多的）。

  --json       改为输出一个 JSON 文档
  --html 文件  写一个网页，带图表和要复习的单词的图片；它不需要其他文件。
               文件必须是普通文件或新的文件名
  --open       把这个网页写到 ~/.cache/lexmoor 并在浏览器中打开

FOLDER 是程序文件夹（默认：lexmoor-report 所在的文件夹）；
RECORD 是一个 learning.sqlite 文件，和默认文件夹的课程一起读取。
退出码：0 完成，1 失败（浏览器启动不了时也是），2 用法不对。
</translation>
    </message>
</context>
</TS>
